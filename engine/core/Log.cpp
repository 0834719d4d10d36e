/*
 * Passes each line to the one installed sink, which alone decides what to drop. A capture saves
 * that sink, installs one that appends to its own list, and puts the saved one back when
 * destroyed, so nested captures must end in reverse order.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace pa {

Log::Log() : sink_(Console(LogLevel::Warning)) {}

void Log::Write(LogLevel level, const std::string& line) {
    // An empty std::function throws when called, so a log whose sink was set to none drops its
    // lines here.
    if (sink_) sink_(level, line);
}

Log::Sink Log::Console(LogLevel least) {
    return [least](LogLevel level, const std::string& line) {
        if (level < least) return;
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
    };
}

LogCapture::LogCapture(Log& log) : log_(log), previous_(log.sink_) {
    log_.SetSink([this](LogLevel, const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { log_.SetSink(previous_); }

bool LogCapture::Contains(const std::string& fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace pa
