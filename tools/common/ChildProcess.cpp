/*
 * Starts a program, waits for it to end and reports how it ended, with its output sent to files.
 * RunChild builds the argument and environment lists as strings, takes null-ended pointer arrays
 * into them, spawns and then waits. ReadWholeFile can fetch the output files once RunChild has
 * returned.
 */
#include "tools/common/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

extern char** environ;

namespace pa::tools {

namespace {

// Pointers into `strings`, ended by a null pointer, as exec wants them.
std::vector<char*> NullEnded(std::vector<std::string>& strings) {
    // These pointers stay good only while `strings` lives and is not changed, so the caller
    // finishes the list before calling this.
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The name an environment entry sets: up to its '=', or all of it.
std::string_view EntryName(std::string_view entry) { return entry.substr(0, entry.find('=')); }

// A child looks up the first entry of a name, so a change must replace the entry, not follow it.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string_view name = EntryName(*e);
        const bool changed = std::any_of(changes.begin(), changes.end(),
                                         [&](const std::string& c) { return EntryName(c) == name; });
        if (!changed) env.emplace_back(*e);
    }
    // With the changes "A=1" and "B", old entries of both names were left out above; "A=1" is
    // added here and "B" is not, which removes it.
    for (const std::string& c : changes)
        if (c.find('=') != std::string::npos) env.push_back(c);
    return env;
}

}  // namespace

ChildExit RunChild(const std::string& program, const std::vector<std::string>& args,
                   const std::filesystem::path& out, const std::filesystem::path& err,
                   const std::vector<std::string>& extraEnv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    // By convention the first argument is the program itself, so the caller's arguments start at
    // index 1.
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv = NullEnded(argStore);
    std::vector<std::string> envStore = ChildEnvironment(extraEnv);
    std::vector<char*> envp = NullEnded(envStore);

    ChildExit result;
    pid_t pid = 0;
    // posix_spawn does not search PATH, and it returns the error number instead of setting errno,
    // hence strerror(rc) below.
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        result.error = "cannot start " + program + ": " + std::strerror(rc);
        return result;
    }
    int status = 0;
    // A signal handled in this process can interrupt the wait with EINTR while the child still
    // runs, so only other errors give up.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) {
            result.error = "lost track of " + program + ": " + std::strerror(errno);
            return result;
        }
    // A child killed by signal 9 gives 137.
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace pa::tools
