/*
 * Boils a trace down to hashes, turns those into a small text file and back, and finds where two
 * digests part. DigestOf makes a digest from a fresh trace, while ParseDigest makes one from the
 * text Format wrote, and FirstDifference compares the two. Format and ParseDigest must agree on
 * the layout, so a change to one needs the same change in the other.
 */
#include "tools/golden/GoldenDigest.h"

#include <cinttypes>
#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace pa::golden {

namespace {

// FNV-1a: a change detector, not a seal; nothing here needs to resist a forger.
std::uint64_t Fnv64(const std::string& text) {
    std::uint64_t h = 14695981039346656037ull;
    // The unsigned char keeps bytes from 0x80 up from being sign-extended, and the product wraps
    // modulo 2^64 as FNV expects.
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Two different lines can share a 32-bit hash, which is why the 64-bit hash of the whole is kept
// as well.
std::uint32_t Fnv32(const std::string& text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

}  // namespace

GoldenDigest DigestOf(const std::string& trace, const std::string& command) {
    GoldenDigest d;
    d.command = command;
    // The whole covers the newlines too, which getline strips from the lines below.
    d.whole = Fnv64(trace);
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) d.lines.push_back(Fnv32(line));
    return d;
}

std::string Format(const GoldenDigest& d) {
    std::string out = "# A golden run's trace (docs/trace.md). Re-bless after a change of behaviour: scripts/golden --update\n";
    out += "run " + d.command + "\n";
    char text[64];
    // The longest text is 6 + 16 + 1 + 20 + 2 characters with its newline, so it fits in 64 with
    // the ending null.
    std::snprintf(text, sizeof text, "trace %016" PRIx64 " %zu\n", d.whole, d.lines.size());
    out += text;
    for (std::uint32_t h : d.lines) {
        std::snprintf(text, sizeof text, "%08" PRIx32 "\n", h);
        out += text;
    }
    return out;
}

GoldenDigest ParseDigest(const std::string& text, const std::string& fileName) {
    GoldenDigest d;
    std::istringstream in(text);
    // Counted up before each line is looked at, so errors are 1-based; after the loop it names the
    // last line read.
    int number = 0;
    size_t expected = 0;
    bool header = false;
    auto fail = [&](const std::string& why) {
        throw std::runtime_error(fileName + ":" + std::to_string(number) + ": " + why);
    };
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("run ", 0) == 0) {
            d.command = line.substr(4);
        } else if (line.rfind("trace ", 0) == 0) {
            // `rest` catches trailing text: a third conversion makes the result 3 instead of 2,
            // and the line is refused.
            char rest = 0;
            if (std::sscanf(line.c_str(), "trace %16" SCNx64 " %zu%c", &d.whole, &expected, &rest) != 2)
                fail("expected \"trace DIGEST LINES\"");
            header = true;
        } else {
            unsigned int h = 0;
            char rest = 0;
            if (!header || line.size() != 8 || std::sscanf(line.c_str(), "%8x%c", &h, &rest) != 1)
                fail("expected a line's digest of 8 hex digits after the trace line");
            d.lines.push_back(h);
        }
    }
    if (!header) fail("no \"trace DIGEST LINES\" line");
    // Catches a file that was cut short or had lines added.
    if (d.lines.size() != expected)
        fail("the trace line counts " + std::to_string(expected) + " lines but " + std::to_string(d.lines.size()) + " follow");
    return d;
}

std::optional<size_t> FirstDifference(const GoldenDigest& golden, const GoldenDigest& now) {
    const size_t common = std::min(golden.lines.size(), now.lines.size());
    for (size_t i = 0; i < common; ++i)
        if (golden.lines[i] != now.lines[i]) return i;
    if (golden.lines.size() != now.lines.size()) return common;
    // Equal line digests but another whole: a difference the short digests did not catch.
    if (golden.whole != now.whole) return 0;
    return std::nullopt;
}

}  // namespace pa::golden
