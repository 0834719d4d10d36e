/*
 * Turns level figures into cells and lays the same cells out twice, as padded text and as a
 * Markdown table. TableHeader and TableRow list their cells in the same order, and both layouts
 * rely on that and on NameColumns to choose the alignment. A figure that has no runs or wins
 * behind it becomes "-".
 */
#include "tools/balance/BalanceTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace pa::balance {

namespace {

std::string Fixed(double v, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// The first three columns name the level; the rest are numbers, right-aligned in plain text.
constexpr size_t NameColumns = 3;

// Takes a value already in percent. Rounding first sends halves away from zero, so 62.5 gives
// "63%", where printf alone may round to the even 62.
std::string Percent(std::optional<double> share) { return share ? Fixed(std::round(*share), 0) + "%" : "-"; }

}  // namespace

std::vector<std::string> TableHeader() {
    return {"scene",       "level",        "name",     "runs",   "won",
            "win rate",    "new player won", "median time to win", "median health left", "lowest health left",
            "hero deaths", "other losses", "timeouts", "failed"};
}

std::vector<std::string> TableRow(const LevelStats& s) {
    const auto median = s.MedianWinSeconds();
    return {s.level.scene,
            std::to_string(s.level.number),
            s.level.name,
            std::to_string(s.runs),
            std::to_string(s.wins),
            s.runs ? Percent(s.WinRate() * 100) : "-",
            s.newPlayerRuns ? std::to_string(s.newPlayerWins) + " of " + std::to_string(s.newPlayerRuns) : "-",
            median ? Fixed(*median, 1) + " s" : "-",
            Percent(s.MedianHealthLeft()),
            Percent(s.LowestHealthLeft()),
            std::to_string(s.deathLosses),
            std::to_string(s.otherLosses),
            std::to_string(s.timeouts),
            std::to_string(s.failures)};
}

std::string FormatText(const std::vector<LevelStats>& levels) {
    std::vector<std::vector<std::string>> rows{TableHeader()};
    for (const LevelStats& s : levels) rows.push_back(TableRow(s));
    // A column is as wide as its longest cell, header included, so all rows must be built before
    // the first line is laid out.
    std::vector<size_t> widths(rows.front().size(), 0);
    for (const auto& row : rows)
        for (size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());

    std::string text;
    for (const auto& row : rows) {
        std::string line;
        for (size_t c = 0; c < row.size(); ++c) {
            const std::string pad(widths[c] - row[c].size(), ' ');
            // Name columns are padded on the right and numbers on the left, with two spaces
            // between columns.
            line += (c ? "  " : "") + (c < NameColumns ? row[c] + pad : pad + row[c]);
        }
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    return text;
}

std::string FormatMarkdown(const std::vector<LevelStats>& levels) {
    auto line = [](const std::vector<std::string>& cells) {
        std::string text = "|";
        for (const std::string& cell : cells) text += " " + cell + " |";
        return text + "\n";
    };
    const std::vector<std::string> header = TableHeader();
    std::vector<std::string> rule;
    // "---:" right-aligns a column in Markdown, which matches the number columns of the text
    // table.
    for (size_t c = 0; c < header.size(); ++c) rule.push_back(c < NameColumns ? "---" : "---:");
    std::string text = line(header) + line(rule);
    for (const LevelStats& s : levels) text += line(TableRow(s));
    return text;
}

}  // namespace pa::balance
