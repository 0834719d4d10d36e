#pragma once

#include <string>
#include <vector>

namespace pa::test {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a program with the given arguments (no shell involved), waits for it and collects what
// it printed. Extra environment entries change the current environment: "NAME=value" sets
// NAME, a bare "NAME" removes it.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnv = {});

// A headless run's summary line without its wall time, the one part that differs between
// two runs of the same command.
std::string WithoutWallTime(const std::string& summary);

// Runs the game twice with the same arguments and a fresh scratch data folder (added as
// --data-dir, removed afterwards), checks both runs succeeded with the same summary but for
// the wall time, and returns the first run.
ProcessResult RunGameTwiceExpectingTheSame(const std::string& name, std::vector<std::string> args);

// Runs the game binary built beside the tests.
ProcessResult RunGame(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {});

// The same with no file of the run allowed past `kib` KiB (ulimit -f), as on a full disk.
ProcessResult RunGameWithFileSizeLimit(int kib, const std::vector<std::string>& args);

}  // namespace pa::test
