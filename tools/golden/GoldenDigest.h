#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pa::golden {

// What is kept of a golden run's trace: the digest of the whole, and a short digest of each
// line, so that a changed trace can be told apart line by line without keeping it.
struct GoldenDigest {
    std::string command;  // how the run was played, for the reader
    std::uint64_t whole = 0;
    std::vector<std::uint32_t> lines;

    friend bool operator==(const GoldenDigest& a, const GoldenDigest& b) {
        return a.whole == b.whole && a.lines == b.lines;
    }
};

GoldenDigest DigestOf(const std::string& trace, const std::string& command);

// The file's text, and back. Parse throws std::runtime_error naming `fileName` and the line.
std::string Format(const GoldenDigest& digest);
GoldenDigest ParseDigest(const std::string& text, const std::string& fileName);

// Where `now` first departs from `golden`: the 0-based line number, or none when they agree.
// A trace that stops early or goes on departs at the first line one of them lacks.
std::optional<size_t> FirstDifference(const GoldenDigest& golden, const GoldenDigest& now);

}  // namespace pa::golden
