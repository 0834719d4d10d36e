#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace pa {

// A file written beside its final place and renamed over it once whole. Until then whatever
// had the name is untouched, and a write cut short (a full disk, an error) never leaves half a
// file under it. A run killed before the end leaves what it wrote in the temporary file, whose
// name says whose it is.
class ReplacingFile : public std::ofstream {
public:
    // Opens the temporary file. Throws std::runtime_error, naming `what` and the target, when it
    // cannot be created.
    ReplacingFile(std::filesystem::path target, const std::string& what);
    // An uncommitted file is removed: nothing half-written takes the name.
    ~ReplacingFile() override;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Beside the target, hidden, named after it and this process: ".NAME.PID.partial".
    static std::filesystem::path TemporaryPath(const std::filesystem::path& target);

    // Flushes, closes and renames the file into place. False, with `error` set and the target
    // left as it was, when a write or the rename failed. Later calls return the first result.
    bool Commit(std::string& error);

    const std::filesystem::path& target() const { return target_; }

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::string what_;
    bool done_ = false;
    bool committed_ = false;
    std::string error_;
};

}  // namespace pa
