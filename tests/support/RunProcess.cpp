/*
 * Runs programs as child processes for tests and hands back their exit code and captured output.
 * The game helpers all end up in RunProcess, which passes the output through temporary files; the
 * run-twice helper also compares the two results after WithoutWallTime has cut out the timing.
 */
#include "support/RunProcess.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <stdexcept>

#include <gtest/gtest.h>

#include "tools/common/ChildProcess.h"

namespace pa::test {

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnv) {
    // mkstemp writes the unique name over the X's, so these must be writable arrays.
    char outName[] = "/tmp/pa-test-outXXXXXX";
    char errName[] = "/tmp/pa-test-errXXXXXX";
    const int outFd = mkstemp(outName);
    const int errFd = mkstemp(errName);
    // Only the names are needed from here on, so the descriptors are closed at once, also when the
    // other file could not be made.
    if (outFd >= 0) close(outFd);
    if (errFd >= 0) close(errFd);
    if (outFd < 0 || errFd < 0) throw std::runtime_error("cannot make temporary files");

    ProcessResult result;
    result.exitCode = tools::RunChild(program, args, outName, errName, extraEnv).code;
    result.out = tools::ReadWholeFile(outName);
    result.err = tools::ReadWholeFile(errName);
    std::remove(outName);
    std::remove(errName);
    return result;
}

std::string WithoutWallTime(const std::string& summary) {
    static const std::regex wall("\"wallSeconds\":[0-9.e+-]+");
    // The commas around the field stay, so the result is for comparing, not for parsing as JSON.
    return std::regex_replace(summary, wall, "");
}

ProcessResult RunGame(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
    return RunProcess(PA_GAME_BINARY, args, extraEnv);
}

ProcessResult RunGameWithFileSizeLimit(int kib, const std::vector<std::string>& args) {
    // The shell only sets the limit; the game gets its arguments as they are.
    std::vector<std::string> shell = {"-c", "ulimit -f " + std::to_string(kib) + " && exec \"$0\" \"$@\"", PA_GAME_BINARY};
    shell.insert(shell.end(), args.begin(), args.end());
    return RunProcess("/bin/bash", shell);
}

ProcessResult RunGameTwiceExpectingTheSame(const std::string& name, std::vector<std::string> args) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's folder.
    const fs::path data = fs::temp_directory_path() / ("pa-" + name + "-" + std::to_string(::getpid()));
    args.insert(args.end(), {"--data-dir", data.string()});
    ProcessResult first = RunGame(args);
    ProcessResult second = RunGame(args);
    fs::remove_all(data);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(WithoutWallTime(first.out), WithoutWallTime(second.out));
    EXPECT_EQ(first.err, second.err);
    return first;
}

}  // namespace pa::test
