#pragma once

#include <string>

namespace pa::balance {

// The lines that fence the generated table in a Markdown document.
inline constexpr const char* TableStart = "<!-- balance table: scripts/balance --markdown rewrites from here -->";
inline constexpr const char* TableEnd = "<!-- end of balance table -->";

// `document` with the fenced part replaced by `table` (fences kept), so the prose around it
// survives a rerun; just the fenced table when the document has no fences (or is empty).
std::string SpliceTable(const std::string& document, const std::string& table);

}  // namespace pa::balance
