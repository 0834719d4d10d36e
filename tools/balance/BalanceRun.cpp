/*
 * Plays every seeded game of every level on a pool of threads and gathers the results into one
 * LevelStats per level. The workers draw item numbers from a shared atomic counter and play
 * without holding the lock. Under one mutex they then store the result, report a failure and, when
 * it was the level's last game, sum up and report that level.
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
    // Each seed is played twice: by the decent autopilot, then by the new player.
    const size_t perLevel = static_cast<size_t>(settings.runs) * 2;
    std::vector<std::vector<RunResult>> results(levels.size(), std::vector<RunResult>(perLevel));
    std::vector<size_t> finished(levels.size(), 0);
    const size_t total = levels.size() * perLevel;
    std::atomic<size_t> next{0};
    std::mutex mutex;

    auto work = [&] {
        for (size_t item = next++; item < total; item = next++) {
            // With 10 runs a level owns 20 items: item 33 is level index 1 with r = 13, so the new
            // player's game with seed 4.
            const size_t l = item / perLevel;
            const size_t r = item % perLevel;
            const bool newPlayer = r >= static_cast<size_t>(settings.runs);
            const int seed = static_cast<int>(r % static_cast<size_t>(settings.runs)) + 1;
            RunRequest request{settings.binary, settings.assets, levels[l], seed, settings.seconds, settings.scratchRoot, {}};
            request.newPlayer = newPlayer;
            RunResult result = PlayOnce(request);

            // Taken only after the game has ended, so games overlap while the callbacks and the
            // shared tables see one thread at a time.
            std::lock_guard<std::mutex> lock(mutex);
            if (!result.summary && progress.runFailed) progress.runFailed(levels[l], seed, newPlayer, result.error);
            results[l][r] = std::move(result);
            if (++finished[l] < perLevel) continue;
            // Summed in seed order, so the figures do not depend on which game finished first.
            stats[l].level = levels[l];
            for (size_t k = 0; k < perLevel; ++k) {
                const RunResult& run = results[l][k];
                if (!run.summary) stats[l].AddFailure();
                else if (k >= static_cast<size_t>(settings.runs)) stats[l].AddNewPlayer(*run.summary);
                else stats[l].Add(*run.summary);
            }
            if (progress.levelDone) progress.levelDone(stats[l]);
        }
    };
    // With no levels the total is 0, so no thread starts and the result is empty.
    const size_t threads = std::min(total, static_cast<size_t>(std::max(1, settings.jobs)));
    std::vector<std::thread> pool;
    for (size_t t = 0; t < threads; ++t) pool.emplace_back(work);
    for (std::thread& t : pool) t.join();
    return stats;
}

}  // namespace pa::balance
