#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pa {

struct RunOptions;

// Something a run reads or keeps, which no file the run writes may take the place of.
struct KeptPath {
    std::filesystem::path path;
    std::string what;     // "the store", "the --input file"...
    bool folder = false;  // everything under it is kept too
};

// Whether `output` is, or resolves to (through links, "..", a second name of the same file), one
// of `kept` or lies under a kept folder: "is the store", "is in the asset folder"; empty if not.
std::string OverwriteProblem(const std::filesystem::path& output, const std::vector<KeptPath>& kept);

// What a run of `options` reads and keeps: the store of `dataDir` with its -wal, -shm and
// -journal files, the --input and --scene-file files and the asset folder.
std::vector<KeptPath> KeptPaths(const RunOptions& options, const std::filesystem::path& assetRoot,
                                const std::filesystem::path& dataDir);

// Before the run starts: throws std::runtime_error when --trace, --screenshot or --record
// names something the run reads or keeps, or when two of them name the same file.
void CheckOutputPaths(const RunOptions& options, const std::filesystem::path& assetRoot,
                      const std::filesystem::path& dataDir);

}  // namespace pa
