#pragma once

#include <optional>
#include <string>

namespace pa::balance {

// What one headless run of a level said about itself in its summary line.
struct RunSummary {
    std::string outcome;                     // "won", "lost", "running" (time ran out), "quit"
    std::optional<long long> finishedMs;     // game time of the ending, when the level ended
    long long playerDeaths = 0;              // the player's hero dying (or lost) before the ending
    std::optional<int> storedCurrentLevel;   // the current level the run wrote, if it wrote one
    std::optional<long long> healthLeftPct;  // the hero's durability at the ending, % of its most
};

// Reads the summary from a run's standard output: the last line that is a JSON object. Throws
// std::runtime_error when there is none or it lacks the outcome.
RunSummary ParseRunSummary(const std::string& output, const std::string& prefix);

}  // namespace pa::balance
