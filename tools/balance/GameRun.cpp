/*
 * Plays one game as a child process and turns whatever happens into a RunResult with either a
 * summary or an error. It seeds a fresh data folder with the level to play, runs the game with its
 * output sent to files there, then judges the exit code and the parsed summary. The folder goes
 * last, because the output files are read from it.
 */
#include "tools/balance/GameRun.h"

#include <cstdio>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/IntStore.h"
#include "tools/common/ChildProcess.h"

namespace pa::balance {

namespace fs = std::filesystem;

namespace {

// Trailing newlines go first, or the last line would be empty: "a\nb\n\n" gives "b".
std::string LastLine(std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text.substr(text.rfind('\n') + 1);  // the whole text when it has one line
}

// 17 significant digits let the game read back exactly the same double.
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

}  // namespace

RunResult PlayOnce(const RunRequest& request) {
    const LevelEntry& level = request.level;
    // Scene, level, player and seed all go into the name, as in "duel-0-new-seed3", so games
    // running at once do not share a folder.
    const fs::path data = request.scratchRoot / (level.scene + "-" + std::to_string(level.number) +
                                                 (request.newPlayer ? "-new" : "") + "-seed" + std::to_string(request.seed));
    RunResult result;
    try {
        fs::remove_all(data);
        fs::create_directories(data);
        Log log;
        log.SetSink([](LogLevel, const std::string&) {});
        // Must be stored before the game starts, since this number decides which level the scene
        // plays.
        IntStore::Open(data, log)->SetInt(level.prefix + "current-level", level.number);
    } catch (const std::exception& e) {
        result.error = "cannot prepare the data folder " + data.string() + ": " + e.what();
        return result;
    }

    std::vector<std::string> args{"--headless", request.newPlayer ? "--new-player" : "--autoplay", "--scene", level.scene, "--seconds", Number(request.seconds),
                                  "--seed", std::to_string(request.seed), "--data-dir", data.string()};
    if (!request.assets.empty()) args.insert(args.end(), {"--assets", request.assets});
    if (!request.trace.empty()) args.insert(args.end(), {"--trace", request.trace.string()});
    const fs::path out = data / "out.txt";
    const fs::path err = data / "err.txt";
    const tools::ChildExit exit = tools::RunChild(request.binary, args, out, err);
    const int code = exit.code;
    if (code < 0) {
        result.error = exit.error;
    } else if (code > 0) {
        const std::string last = LastLine(tools::ReadWholeFile(err));
        // Codes above 128 follow the shell convention of 128 plus the signal: 139 reads as signal
        // 11.
        result.error = (code > 128 ? "the game was killed by signal " + std::to_string(code - 128)
                                   : "the game exited with code " + std::to_string(code)) +
                       (last.empty() ? "" : ": " + last);
    } else if (code == 0) {
        try {
            // A win on level 3 must have stored 4. Losses, timeouts and wins that stored nothing
            // are not checked this way.
            RunSummary summary = ParseRunSummary(tools::ReadWholeFile(out), level.prefix);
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
    // The error_code overload keeps a failed cleanup from throwing away a finished result.
    std::error_code ignored;
    fs::remove_all(data, ignored);
    return result;
}

}  // namespace pa::balance
