/*
 * Renames a file and its two companions to a shared free name in the same folder.
 * SetAsideDamagedFile builds the name from the UTC time, AnyExists rejects it if one of the three
 * paths is taken, and Move turns a failed rename into a StoreError.
 */
#include "engine/store/DamagedFile.h"

#include <array>
#include <ctime>
#include <string>
#include <system_error>

#include "engine/store/StoreError.h"

namespace pa {

namespace {

constexpr std::array<const char*, 2> Companions = {"-wal", "-shm"};

// Appends to the whole name, so "save.db" becomes "save.db-wal"; replacing the extension would
// lose the ".db".
std::filesystem::path WithSuffix(const std::filesystem::path& p, const char* suffix) {
    return std::filesystem::path(p.native() + suffix);
}

std::string UtcStamp(std::chrono::system_clock::time_point now) {
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// symlink_status does not follow links, so even a dangling link counts as taken.
bool AnyExists(const std::filesystem::path& p) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(p, ec))) return true;
    for (const char* c : Companions)
        if (std::filesystem::exists(std::filesystem::symlink_status(WithSuffix(p, c), ec)))
            return true;
    return false;
}

// On POSIX, rename replaces an existing file without a word, so the caller has to find a free
// target first.
void Move(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    if (ec)
        throw StoreError("cannot move the damaged store file " + from.string() + " aside to " +
                         to.string() + ": " + ec.message());
}

}  // namespace

std::filesystem::path SetAsideDamagedFile(const std::filesystem::path& file,
                                          std::chrono::system_clock::time_point now) {
    const std::string base = file.stem().string() + "-damaged-" + UtcStamp(now);
    const std::string extension = file.extension().string();
    // Two damaged files within one second must not overwrite each other.
    std::filesystem::path aside = file.parent_path() / (base + extension);
    // Numbering starts at 2, so the plain name is followed by "-2", then "-3", until the file and
    // both companions fit.
    for (int n = 2; AnyExists(aside); ++n)
        aside = file.parent_path() / (base + "-" + std::to_string(n) + extension);

    std::error_code ec;
    // A missing main file is no error: companions left behind are still moved.
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) Move(file, aside);
    for (const char* c : Companions) {
        std::filesystem::path companion = WithSuffix(file, c);
        if (std::filesystem::exists(std::filesystem::symlink_status(companion, ec)))
            Move(companion, WithSuffix(aside, c));
    }
    return aside;
}

}  // namespace pa
