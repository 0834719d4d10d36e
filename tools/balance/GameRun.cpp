#include "tools/balance/GameRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/IntStore.h"

extern char** environ;

namespace pa::balance {

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string LastLine(std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text.substr(text.rfind('\n') + 1);  // the whole text when it has one line
}

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// The game's exit status as a code, 128 + the signal when it was killed; -1 when it could not
// be started, with the reason in `error`.
int Spawn(const std::string& program, const std::vector<std::string>& args, const fs::path& out,
          const fs::path& err, std::string& error) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    std::vector<std::string> store{program};
    store.insert(store.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : store) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        error = "cannot start " + program + ": " + std::strerror(rc);
        return -1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) {
            error = std::string("lost track of the game: ") + std::strerror(errno);
            return -1;
        }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

RunResult PlayOnce(const RunRequest& request) {
    const LevelEntry& level = request.level;
    const fs::path data = request.scratchRoot / (level.scene + "-" + std::to_string(level.number) + "-seed" +
                                                 std::to_string(request.seed));
    RunResult result;
    try {
        fs::remove_all(data);
        fs::create_directories(data);
        Log log;
        log.SetSink([](LogLevel, const std::string&) {});
        IntStore::Open(data, log)->SetInt(level.prefix + "current-level", level.number);
    } catch (const std::exception& e) {
        result.error = "cannot prepare the data folder " + data.string() + ": " + e.what();
        return result;
    }

    std::vector<std::string> args{"--headless", "--autoplay", "--scene", level.scene, "--seconds", Number(request.seconds),
                                  "--seed", std::to_string(request.seed), "--data-dir", data.string()};
    if (!request.assets.empty()) args.insert(args.end(), {"--assets", request.assets});
    const fs::path out = data / "out.txt";
    const fs::path err = data / "err.txt";
    const int code = Spawn(request.binary, args, out, err, result.error);
    if (code > 0) {
        const std::string last = LastLine(ReadAll(err));
        result.error = (code > 128 ? "the game was killed by signal " + std::to_string(code - 128)
                                   : "the game exited with code " + std::to_string(code)) +
                       (last.empty() ? "" : ": " + last);
    } else if (code == 0) {
        try {
            RunSummary summary = ParseRunSummary(ReadAll(out), level.prefix);
            // A won level stores its successor; anything else means another level was played.
            if (summary.outcome == "won" && summary.storedCurrentLevel && *summary.storedCurrentLevel != level.number + 1)
                result.error = "the run was meant to play level " + std::to_string(level.number) + " but stored " +
                               std::to_string(*summary.storedCurrentLevel) + " as the next one";
            else
                result.summary = std::move(summary);
        } catch (const std::exception& e) {
            result.error = e.what();
        }
    }
    std::error_code ignored;
    fs::remove_all(data, ignored);
    return result;
}

}  // namespace pa::balance
