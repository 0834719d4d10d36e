/*
 * Replaces the generated table in a Markdown document by cutting the text at its two fences and
 * joining a freshly fenced table in between.
 */
#include "tools/balance/MarkdownDoc.h"

namespace pa::balance {

std::string SpliceTable(const std::string& document, const std::string& table) {
    const std::string fenced = std::string(TableStart) + "\n\n" + table + "\n" + TableEnd;
    const size_t start = document.find(TableStart);
    // Searching from the start fence passes over an end fence that stands earlier in the text.
    const size_t end = start == std::string::npos ? start : document.find(TableEnd, start);
    if (end == std::string::npos) return fenced + "\n";
    return document.substr(0, start) + fenced + document.substr(end + std::string(TableEnd).size());
}

}  // namespace pa::balance
