/*
 * Sends output to a temporary file next to the target, then renames it over the target. The
 * constructor opens it, callers write through the inherited stream, and Commit settles the result
 * once. The destructor removes whatever was not committed.
 */
#include "engine/core/ReplacingFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "engine/core/Quote.h"

namespace pa {

namespace fs = std::filesystem;

fs::path ReplacingFile::TemporaryPath(const fs::path& target) {
    return target.parent_path() / ("." + target.filename().string() + "." + std::to_string(::getpid()) + ".partial");
}

// target_ is declared before temporary_, so it is already set when TemporaryPath reads it.
ReplacingFile::ReplacingFile(fs::path target, const std::string& what)
    : target_(std::move(target)), temporary_(TemporaryPath(target_)), what_(what) {
    // Cleared so that a stale error from an earlier call is not reported as the reason the open
    // failed.
    errno = 0;
    open(temporary_, std::ios::binary | std::ios::trunc);
    if (!is_open())
        throw std::runtime_error("cannot write the " + what_ + " " + Quote(target_.string(), 200) +
                                 (errno ? std::string(": ") + std::strerror(errno) : std::string()));
}

ReplacingFile::~ReplacingFile() {
    if (committed_) return;
    if (is_open()) close();
    std::error_code ec;
    fs::remove(temporary_, ec);
}

bool ReplacingFile::Commit(std::string& error) {
    if (done_) {
        error = error_;
        return committed_;
    }
    done_ = true;
    flush();
    const bool written = static_cast<bool>(*this);
    close();
    std::error_code ec;
    if (!written || fail()) {
        error_ = "the " + what_ + " " + Quote(target_.string(), 200) + " could not be written in full";
    } else if (fs::rename(temporary_, target_, ec); ec) {
        error_ = "the " + what_ + " could not be moved into place at " + Quote(target_.string(), 200) + ": " +
                 ec.message();
    } else {
        committed_ = true;
        return true;
    }
    // error_ is already built, so reusing ec here cannot alter the reported cause.
    fs::remove(temporary_, ec);
    error = error_;
    return false;
}

}  // namespace pa
