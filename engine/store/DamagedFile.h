#pragma once

#include <chrono>
#include <filesystem>

namespace pa {

// Moves a store file that cannot be used out of the way, never deleting it: it is renamed in
// its folder to "<stem>-damaged-<UTC time>[-n]<extension>", and its SQLite companions
// ("-wal", "-shm") follow it under the same new name, so the set-aside copy still opens as a
// whole and a stale journal cannot leak into the fresh store. Returns the new path of the
// file. Throws StoreError when a rename fails.
std::filesystem::path SetAsideDamagedFile(
    const std::filesystem::path& file,
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

}  // namespace pa
