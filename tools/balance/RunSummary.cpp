/*
 * Extracts a run's summary from the game's printed output, where log lines may surround it.
 * Missing counters are tolerated and leave their fields empty, but a missing outcome or a value of
 * the wrong type throws std::runtime_error.
 */
#include "tools/balance/RunSummary.h"

#include <sstream>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

namespace pa::balance {

RunSummary ParseRunSummary(const std::string& output, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    // An opening brace is enough to make a line a candidate. Only the last candidate is parsed,
    // with no falling back to an earlier one.
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.front() == '{') lines.push_back(line);
    if (lines.empty()) throw std::runtime_error("the game printed no summary line");

    nlohmann::json summary;
    try {
        summary = nlohmann::json::parse(lines.back());
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("the summary line is not JSON: ") + e.what());
    }
    if (!summary.is_object() || !summary.contains("outcome") || !summary["outcome"].is_string())
        throw std::runtime_error("the summary line has no outcome: " + lines.back());

    RunSummary run;
    run.outcome = summary["outcome"].get<std::string>();
    try {
        // A summary without counters reads as an empty object, so the optional fields stay unset
        // and deaths stay 0.
        const nlohmann::json counters = summary.value("counters", nlohmann::json::object());
        if (counters.contains("levelFinishedMs")) run.finishedMs = counters["levelFinishedMs"].get<long long>();
        run.playerDeaths = counters.value("playerDeaths", 0LL);
        if (counters.contains("playerHealthLeftPct")) run.healthLeftPct = counters["playerHealthLeftPct"].get<long long>();
        const nlohmann::json writes = summary.value("storeWrites", nlohmann::json::object());
        // The same key PlayOnce seeds before the run: prefix "shore-" gives "shore-current-level".
        const std::string key = prefix + "current-level";
        if (writes.contains(key)) run.storedCurrentLevel = writes[key].get<int>();
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("the summary line has a counter of the wrong kind: ") + e.what());
    }
    return run;
}

}  // namespace pa::balance
