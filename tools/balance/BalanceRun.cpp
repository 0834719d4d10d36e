/*
 * Plays every level's runs on a pool of threads and gathers the figures per level. The threads
 * share one atomic counter that hands out work items and one mutex that guards results, finished
 * counts and callbacks. Whichever thread stores a level's last result also sums that level and
 * reports it.
 */
#include "tools/balance/BalanceRun.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "tools/balance/GameRun.h"

namespace pa::balance {

std::vector<LevelStats> PlayAll(const std::vector<LevelEntry>& levels, const BalanceSettings& settings,
                                const BalanceProgress& progress) {
    std::vector<LevelStats> stats(levels.size());
    std::vector<std::vector<RunResult>> results(levels.size(), std::vector<RunResult>(static_cast<size_t>(settings.runs)));
    std::vector<int> finished(levels.size(), 0);
    const size_t total = levels.size() * static_cast<size_t>(settings.runs);
    std::atomic<size_t> next{0};
    std::mutex mutex;

    auto work = [&] {
        // Items count through the runs of level 0, then level 1 and so on: with 10 runs, item 23
        // is level 2, run 3, seed 4. With no runs the total is 0, so the divisions are never
        // reached.
        for (size_t item = next++; item < total; item = next++) {
            const size_t l = item / static_cast<size_t>(settings.runs);
            const size_t r = item % static_cast<size_t>(settings.runs);
            const int seed = static_cast<int>(r) + 1;
            RunResult result = PlayOnce({settings.binary, settings.assets, levels[l], seed, settings.seconds, settings.scratchRoot, {}});

            // Taken only after the game has ended, so games overlap while bookkeeping and
            // callbacks do not.
            std::lock_guard<std::mutex> lock(mutex);
            if (!result.summary && progress.runFailed) progress.runFailed(levels[l], seed, result.error);
            results[l][r] = std::move(result);
            if (++finished[l] < settings.runs) continue;
            // Summed in seed order, so the figures do not depend on which game finished first.
            stats[l].level = levels[l];
            for (const RunResult& run : results[l]) {
                if (run.summary) stats[l].Add(*run.summary);
                else stats[l].AddFailure();
            }
            if (progress.levelDone) progress.levelDone(stats[l]);
        }
    };
    // No more threads than games, and at least one job; an empty level list starts none.
    const size_t threads = std::min(total, static_cast<size_t>(std::max(1, settings.jobs)));
    std::vector<std::thread> pool;
    for (size_t t = 0; t < threads; ++t) pool.emplace_back(work);
    for (std::thread& t : pool) t.join();
    return stats;
}

}  // namespace pa::balance
