#pragma once

#include <optional>
#include <vector>

#include "tools/balance/LevelList.h"
#include "tools/balance/RunSummary.h"

namespace pa::balance {

// The middle value, the mean of the two middle ones for an even count; none when empty.
std::optional<double> Median(std::vector<double> values);

// How one level went over all its runs.
struct LevelStats {
    LevelEntry level;
    int runs = 0;
    int wins = 0;
    int deathLosses = 0;  // lost because the player's hero died (or was carried off)
    int otherLosses = 0;  // lost to the level's lose condition (a fuse, a fallen tower)
    int timeouts = 0;     // still running when the game time was up
    int failures = 0;     // the game failed or gave no summary: not counted as a run
    std::vector<double> winSeconds;
    std::vector<double> winHealthLeft;  // % of the hero's durability left at each win
    // The same level played by the autopilot as a new player: runs that gave a summary, and
    // wins. Its runs are not in the figures above.
    int newPlayerRuns = 0;
    int newPlayerWins = 0;

    void Add(const RunSummary& run);
    void AddNewPlayer(const RunSummary& run);
    void AddFailure() { ++failures; }
    // Wins over runs, 0 with no runs.
    double WinRate() const;
    std::optional<double> MedianWinSeconds() const { return Median(winSeconds); }
    std::optional<double> MedianHealthLeft() const { return Median(winHealthLeft); }
    std::optional<double> LowestHealthLeft() const;
};

}  // namespace pa::balance
