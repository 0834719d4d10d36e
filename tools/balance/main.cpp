/*
 * Runs the balance tool from command line to exit code: it parses the options, settles the
 * defaults, picks the levels, has PlayAll play them and prints the table. Progress and errors go
 * to stderr, so stdout carries just the table or the requested help. The exit code is 0 when all
 * runs gave a summary or help was asked for, 1 for failed runs and other errors, and 2 for a
 * command line it cannot act on.
 */
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/balance/BalanceOptions.h"
#include "tools/balance/BalanceRun.h"
#include "tools/balance/BalanceTable.h"
#include "tools/balance/LevelList.h"
#include "tools/balance/MarkdownDoc.h"
#include "tools/common/ScratchFolder.h"

namespace fs = std::filesystem;
using namespace pa::balance;

namespace {

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteMarkdown(const fs::path& file, const std::string& table) {
    std::error_code ec;
    // The old text must be read before the stream below opens, because opening truncates the file.
    const std::string existing = fs::exists(file, ec) ? ReadFile(file) : "";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << SpliceTable(existing, table);
    // Closing flushes the buffered text, so a write that fails only at that point still shows in
    // the check below.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

int Run(const BalanceOptions& options) {
    BalanceSettings settings;
    settings.binary = options.binary.empty() ? PA_BALANCE_GAME_BINARY : options.binary;
    settings.assets = options.assets.empty() ? PA_SOURCE_ASSETS : options.assets;
    settings.runs = options.runs;
    settings.seconds = options.seconds;
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency() may return 0 when the count is unknown, and one core halves to 0;
    // both end up as one job. Eight cores give four.
    settings.jobs = options.jobs ? options.jobs : std::max(1, cores / 2);
    // Checked up front, so a missing program gives one message instead of one failure for each
    // game.
    if (access(settings.binary.c_str(), X_OK) != 0)
        throw std::runtime_error("no game program at " + settings.binary + " (build it, or give --binary)");

    // A scene or level that --only names but the assets lack throws UsageError here, which main()
    // turns into exit code 2.
    const std::vector<LevelEntry> levels = PickLevels(ReadLevels(settings.assets), options.only);
    // The runs' data folders.
    pa::tools::ScratchFolder scratch("pa-balance");
    settings.scratchRoot = scratch.path;
    std::fprintf(stderr, "balance: %zu levels, %d runs each of %g game seconds, %d at once\n", levels.size(),
                 settings.runs, settings.seconds, settings.jobs);

    // A plain int is enough: PlayAll makes the callbacks under its lock and joins its threads
    // before the count is read.
    int failed = 0;
    BalanceProgress progress;
    progress.runFailed = [&failed](const LevelEntry& level, int seed, bool newPlayer, const std::string& error) {
        ++failed;
        std::fprintf(stderr, "balance: error: %s level %d seed %d%s: %s\n", level.scene.c_str(), level.number, seed,
                     newPlayer ? " (new player)" : "", error.c_str());
    };
    progress.levelDone = [](const LevelStats& s) {
        std::fprintf(stderr, "balance: %s %d %s: %d of %d won, %d of %d as a new player\n", s.level.scene.c_str(),
                     s.level.number, s.level.name.c_str(), s.wins, s.runs, s.newPlayerWins, s.newPlayerRuns);
    };
    const std::vector<LevelStats> stats = PlayAll(levels, settings, progress);

    std::fputs(FormatText(stats).c_str(), stdout);
    if (!options.markdown.empty()) {
        char seconds[32];
        // %g writes 240 as "240", where std::to_string would give "240.000000".
        std::snprintf(seconds, sizeof seconds, "%g", settings.seconds);
        // The blank line at the end separates this sentence from the table, which Markdown would
        // otherwise run together with it.
        const std::string settingsLine = std::to_string(settings.runs) + " runs a level (seeds 1 to " +
                                         std::to_string(settings.runs) + "), " + seconds + " game seconds each.\n\n";
        WriteMarkdown(options.markdown, settingsLine + FormatMarkdown(stats));
    }
    if (failed) std::fprintf(stderr, "balance: %d runs failed; they are left out of the figures\n", failed);
    return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    BalanceOptions options;
    try {
        options = ParseBalanceOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        std::fprintf(stderr, "balance: %s\n\n%s", e.what(), BalanceUsageText());
        return 2;
    }
    if (options.help) {
        std::fputs(BalanceUsageText(), stdout);
        return 0;
    }
    try {
        // UsageError derives from std::runtime_error, so its handler has to come before the
        // general one, or a bad --only would exit with 1.
        return Run(options);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "balance: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "balance: error: %s\n", e.what());
        return 1;
    }
}
