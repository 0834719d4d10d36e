#include "tools/balance/LevelStats.h"

#include <algorithm>

namespace pa::balance {

std::optional<double> Median(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

void LevelStats::Add(const RunSummary& run) {
    ++runs;
    if (run.outcome == "won") {
        ++wins;
        if (run.finishedMs) winSeconds.push_back(static_cast<double>(*run.finishedMs) / 1000.0);
        if (run.healthLeftPct) winHealthLeft.push_back(static_cast<double>(*run.healthLeftPct));
    } else if (run.outcome == "lost") {
        // The director counts a death only while the level is on, so a death means it ended it.
        if (run.playerDeaths > 0) ++deathLosses;
        else ++otherLosses;
    } else {
        // "running" when the time was up; nothing in a level quits by itself.
        ++timeouts;
    }
}

void LevelStats::AddNewPlayer(const RunSummary& run) {
    ++newPlayerRuns;
    if (run.outcome == "won") ++newPlayerWins;
}

std::optional<double> LevelStats::LowestHealthLeft() const {
    if (winHealthLeft.empty()) return std::nullopt;
    return *std::min_element(winHealthLeft.begin(), winHealthLeft.end());
}

double LevelStats::WinRate() const { return runs ? static_cast<double>(wins) / runs : 0; }

}  // namespace pa::balance
