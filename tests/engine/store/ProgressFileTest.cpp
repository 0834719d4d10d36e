/*
 * Checks the text form in which progress is carried as a file: a map written and read back must be
 * equal, and text that was altered or never was such a file must be refused with a message that
 * names the reason. The refusals start from one good text, mostly with a single spot edited, so
 * that a case differs from a readable file in just the thing it names.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/store/ProgressFile.h"

namespace pa::test {
namespace {

using namespace std::string_literals;

// Holds both ends of the int range and keys that need escaping. The s suffix keeps the whole of
// "nul\0key"; a plain literal would end at the zero byte.
const std::map<std::string, int> Progress = {
    {"unlocked-level", 4}, {"settings-music-volume", 70}, {"low", -2147483647 - 1}, {"high", 2147483647},
    {"say \"hi\"\n", 1}, {"ключ ✓", 2}, {"nul\0key"s, 3}};

TEST(ProgressFileTest, WhatIsWrittenReadsBackExactly) {
    EXPECT_EQ(ProgressFile::Read(ProgressFile::Write(Progress)), Progress);
    EXPECT_EQ(ProgressFile::Read(ProgressFile::Write({})), (std::map<std::string, int>{}));
    EXPECT_LT(ProgressFile::Write({{"unlocked-level", 4}, {"settings-music-volume", 70}}).size(), 120u)
        << "a file small enough to mail or paste";
    EXPECT_THROW(ProgressFile::Write({{"\xff\xfe", 1}}), ProgressFileError) << "a key that is not UTF-8";
}

TEST(ProgressFileTest, ADamagedForeignOrNewerFileIsRefusedSayingWhich) {
    const std::string good = ProgressFile::Write({{"unlocked-level", 4}, {"current-level", 2}});
    // If the text sought is absent, find gives npos and replace throws, so an edit that no longer
    // matches the format can't pass unnoticed.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    // Some cases are wrong in two ways and pin which reason wins: the oversized text is all
    // spaces, so it isn't JSON either, yet must be called too large.
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() / 2), "damaged"},
        {"a value changed by hand", replaced("\"unlocked-level\":4", "\"unlocked-level\":9"), "damaged"},
        {"a key changed by hand", replaced("\"current-level\"", "\"current-levels\""), "damaged"},
        {"no check", replaced(",\"check\"", ",\"checked\""), "damaged"},
        {"a value that is no whole number", ProgressFile::Write({{"a", 1}}).replace(ProgressFile::Write({{"a", 1}}).find(":1}"), 3, ":1.5}"), "damaged"},
        {"a value out of range", R"({"pocketArenaProgress":1,"values":{"a":2147483648},"check":"00000000"})", "damaged"},
        {"a version that is no version", replaced("\"pocketArenaProgress\":1", "\"pocketArenaProgress\":\"one\""), "damaged"},
        {"a newer version", replaced("\"pocketArenaProgress\":1", "\"pocketArenaProgress\":2"), "newer version"},
        {"another program's JSON", R"({"name":"something else"})", "not a Pocket Arena progress file"},
        {"not JSON at all", "PNG\x89\x01\x02", "not a Pocket Arena progress file"},
        {"empty", "", "not a Pocket Arena progress file"},
        {"too large", std::string(ProgressFile::MaxBytes + 1, ' '), "too large"},
    };
    for (const Case& c : cases) {
        // An accepted text is noted and the loop goes on to the next case; an exception of another
        // type ends the test as a failure.
        try {
            ProgressFile::Read(c.text);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const ProgressFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("nothing was changed"), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace pa::test
