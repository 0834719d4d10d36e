#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pa::tools {

// How a child program ended: its exit status, or 128 + the signal that killed it; -1 when it
// could not be started or waited for, with the reason in `error`.
struct ChildExit {
    int code = -1;
    std::string error;
};

// Runs a program with the given arguments (no shell involved) with standard input from
// /dev/null and its output and errors written to the files `out` and `err`, and waits for it.
// Extra environment entries change the current environment for the child: "NAME=value" sets
// NAME (in place of any value it had), a bare "NAME" removes it.
ChildExit RunChild(const std::string& program, const std::vector<std::string>& args,
                   const std::filesystem::path& out, const std::filesystem::path& err,
                   const std::vector<std::string>& extraEnv = {});

// The whole of a file, or nothing when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& file);

}  // namespace pa::tools
