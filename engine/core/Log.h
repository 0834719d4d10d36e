#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pa {

enum class LogLevel { Info, Warning, Error };

// The diagnostic log: one sink for everything. By default lines go to standard error; a test
// can capture them.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    Log();
    void Info(const std::string& line) { Write(LogLevel::Info, line); }
    void Warning(const std::string& line) { Write(LogLevel::Warning, line); }
    void Error(const std::string& line) { Write(LogLevel::Error, line); }
    void Write(LogLevel level, const std::string& line);

    void SetSink(Sink sink) { sink_ = std::move(sink); }
    static void WriteToStderr(LogLevel level, const std::string& line);

private:
    friend class LogCapture;
    Sink sink_;
};

// Records every line written to a log while it lives, then puts the old sink back.
class LogCapture {
public:
    explicit LogCapture(Log& log);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(const std::string& fragment) const;

private:
    Log& log_;
    std::vector<std::string> lines_;
    Log::Sink previous_;
    friend class Log;
};

}  // namespace pa
