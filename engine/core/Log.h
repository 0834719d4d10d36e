#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pa {

enum class LogLevel { Info, Warning, Error };

// The diagnostic log: one sink for everything. By default warnings and errors go to standard
// error and information lines (diagnostics such as a unit standing still) are dropped; a
// verbose run shows them too, and a test can capture every line.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    // A log with the default sink (warnings and errors to standard error).
    Log();
    // One line at that level; the line carries no newline of its own.
    void Info(const std::string& line) { Write(LogLevel::Info, line); }
    void Warning(const std::string& line) { Write(LogLevel::Warning, line); }
    void Error(const std::string& line) { Write(LogLevel::Error, line); }
    // One line at `level`, handed to the sink.
    void Write(LogLevel level, const std::string& line);

    // Where every line goes from now on; an empty sink drops them all.
    void SetSink(Sink sink) { sink_ = std::move(sink); }
    // Writes the lines of `least` and above to standard error, each with its level.
    static Sink Console(LogLevel least);

private:
    friend class LogCapture;
    Sink sink_;
};

// Records every line written to a log while it lives, then puts the old sink back.
class LogCapture {
public:
    // Takes over `log`'s sink; every line is recorded (and no longer goes to the old sink).
    explicit LogCapture(Log& log);
    // Gives the old sink back.
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines so far, oldest first.
    const std::vector<std::string>& lines() const { return lines_; }
    // Whether any line so far holds `fragment`.
    bool Contains(const std::string& fragment) const;

private:
    Log& log_;
    std::vector<std::string> lines_;
    Log::Sink previous_;
    friend class Log;
};

}  // namespace pa
