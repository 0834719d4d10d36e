#pragma once

#include <string>
#include <vector>

#include "tools/balance/LevelStats.h"

namespace pa::balance {

// The table's header and one row of cells per level, already formatted.
std::vector<std::string> TableHeader();
std::vector<std::string> TableRow(const LevelStats& stats);

// The table as aligned plain text, for the terminal, and as a Markdown table.
std::string FormatText(const std::vector<LevelStats>& levels);
std::string FormatMarkdown(const std::vector<LevelStats>& levels);

}  // namespace pa::balance
