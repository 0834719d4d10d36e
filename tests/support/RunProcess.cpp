#include "support/RunProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

extern char** environ;

namespace pa::test {

namespace {
std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}
}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnv) {
    char outName[] = "/tmp/pa-test-outXXXXXX";
    char errName[] = "/tmp/pa-test-errXXXXXX";
    int outFd = mkstemp(outName);
    int errFd = mkstemp(errName);
    if (outFd < 0 || errFd < 0) throw std::runtime_error("cannot make temporary files");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);

    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
    envStore.insert(envStore.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(outFd);
    close(errFd);
    ProcessResult result;
    if (rc == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    result.out = ReadAll(outName);
    result.err = ReadAll(errName);
    std::remove(outName);
    std::remove(errName);
    return result;
}

std::string WithoutWallTime(const std::string& summary) {
    static const std::regex wall("\"wallSeconds\":[0-9.e+-]+");
    return std::regex_replace(summary, wall, "");
}

ProcessResult RunGame(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
    return RunProcess(PA_GAME_BINARY, args, extraEnv);
}

ProcessResult RunGameTwiceExpectingTheSame(const std::string& name, std::vector<std::string> args) {
    namespace fs = std::filesystem;
    const fs::path data = fs::temp_directory_path() / ("pa-" + name + "-" + std::to_string(::getpid()));
    args.insert(args.end(), {"--data-dir", data.string()});
    ProcessResult first = RunGame(args);
    ProcessResult second = RunGame(args);
    fs::remove_all(data);
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(WithoutWallTime(first.out), WithoutWallTime(second.out));
    EXPECT_EQ(first.err, second.err);
    return first;
}

}  // namespace pa::test
