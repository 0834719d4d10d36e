/*
 * Checks the parts of the balance tool that need no game: the median, the summary parser, the
 * table, the Markdown splice, the options and the level list. Inputs are literals or small JSON
 * files in a scratch folder, so each expected figure can be worked out by hand. The tests share no
 * state, and FakeAssets builds the folder for the level tests.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "tools/balance/BalanceOptions.h"
#include "tools/balance/BalanceTable.h"
#include "tools/balance/LevelList.h"
#include "tools/balance/LevelStats.h"
#include "tools/balance/MarkdownDoc.h"
#include "tools/balance/RunSummary.h"

namespace pa::balance {
namespace {

TEST(BalanceMedian, IsTheMiddleValueOrTheMeanOfTheMiddlePair) {
    EXPECT_EQ(Median({}), std::nullopt);
    EXPECT_EQ(Median({7}), 7);
    EXPECT_EQ(Median({9, 1, 5}), 5);
    // Sorted this is 1, 2, 4, 30, so the middle pair gives (2 + 4) / 2 = 3. The unsorted input
    // also shows that Median sorts for itself.
    EXPECT_EQ(Median({4, 1, 30, 2}), 3);
}

TEST(BalanceSummary, ReadsTheLastJsonLineOfARun) {
    // The log line in front must be skipped. The two raw strings join into one line of JSON,
    // because the parser takes a summary from a single line.
    const std::string output =
        "some log line\n"
        R"({"scene":"level","outcome":"won","seed":3,"counters":{"levelFinishedMs":41250,"playerDeaths":0,"playerHealthLeftPct":64,"hits":12},)"
        R"("storeWrites":{"shore-current-level":2,"shore-unlocked-level":2}})"
        "\n";
    const RunSummary run = ParseRunSummary(output, "shore-");
    EXPECT_EQ(run.outcome, "won");
    EXPECT_EQ(run.finishedMs, 41250);
    EXPECT_EQ(run.playerDeaths, 0);
    // The prefix "shore-" leads to the key "shore-current-level" in storeWrites.
    EXPECT_EQ(run.storedCurrentLevel, 2);
    EXPECT_EQ(run.healthLeftPct, 64);

    // Absent counters must stay empty rather than become 0, or a timeout would look like a level
    // that ended at once with no health left.
    const RunSummary timedOut = ParseRunSummary(R"({"outcome":"running","counters":{},"storeWrites":{}})", "");
    EXPECT_EQ(timedOut.finishedMs, std::nullopt);
    EXPECT_EQ(timedOut.storedCurrentLevel, std::nullopt);
    EXPECT_EQ(timedOut.healthLeftPct, std::nullopt);

    // In turn: no output, no JSON, broken JSON, no outcome, and a counter that is not a number.
    for (const char* bad : {"", "no summary here\n", "{not json\n", R"({"counters":{}})", R"({"outcome":"lost","counters":{"playerDeaths":"x"}})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ParseRunSummary(bad, ""), std::runtime_error);
    }
}

TEST(BalanceTable, SumsUpALevelsRunsByHowTheyEnded) {
    LevelStats stats;
    stats.level = {"campaign-shore", "shore-", 3, "WATCHTOWER"};
    // The fields are outcome, finishedMs, playerDeaths, storedCurrentLevel and healthLeftPct. The
    // three wins give a median time of 41.0 s, a median health of 62% and a lowest of 15%.
    stats.Add({"won", 30000, 0, 4, 90});
    stats.Add({"won", 41000, 0, 4, 15});
    stats.Add({"won", 52000, 0, 4, 62});
    // The health a loss leaves is no measure of how hard the win was.
    stats.Add({"lost", 20000, 1, std::nullopt, 0});
    // No death in this loss, so it counts under other losses, while the one above counts as a hero
    // death.
    stats.Add({"lost", 90000, 0, std::nullopt, 40});
    stats.Add({"running", std::nullopt, 0, std::nullopt, std::nullopt});
    // Raises only the failed column: the runs stay at 6, and 3 wins of 6 make 50%.
    stats.AddFailure();
    // The new player's runs are counted apart and leave the autopilot's figures alone.
    stats.AddNewPlayer({"won", 80000, 0, 4, 5});
    stats.AddNewPlayer({"lost", 20000, 1, std::nullopt, 0});
    // A new player's timeout still counts as a run, which makes the cell "1 of 3".
    stats.AddNewPlayer({"running", std::nullopt, 0, std::nullopt, std::nullopt});

    const std::vector<std::string> expected{"campaign-shore", "3", "WATCHTOWER", "6", "3", "50%", "1 of 3", "41.0 s", "62%", "15%", "1", "1", "1", "1"};
    EXPECT_EQ(TableRow(stats), expected);
    // Header and row are separate lists, so this catches a column added to just one of them.
    EXPECT_EQ(TableHeader().size(), expected.size());

    LevelStats none;
    none.level = {"duel", "", 0, "HERO DUEL"};
    none.AddFailure();
    // Columns 5 to 9 run from the win rate to the lowest health left. With only a failure behind
    // them they must show "-", not a zero that looks measured.
    for (size_t column = 5; column <= 9; ++column) EXPECT_EQ(TableRow(none)[column], "-") << column;

    const std::string text = FormatText({stats, none});
    // The "level" heading is five wide, so "3" gets four spaces of padding and then the two
    // between columns.
    EXPECT_NE(text.find("campaign-shore  3      WATCHTOWER"), std::string::npos) << text;
    const std::string markdown = FormatMarkdown({stats});
    EXPECT_NE(markdown.find("| campaign-shore | 3 | WATCHTOWER | 6 | 3 | 50% | 1 of 3 | 41.0 s | 62% | 15% | 1 | 1 | 1 | 1 |"), std::string::npos)
        << markdown;
}

TEST(BalanceMarkdown, ReplacesOnlyTheFencedTable) {
    // An empty document yields just the fenced table, with a blank line inside each fence.
    const std::string fresh = SpliceTable("", "| a |\n");
    EXPECT_EQ(fresh, std::string(TableStart) + "\n\n| a |\n\n" + TableEnd + "\n");
    const std::string doc = "# Title\n\nprose\n\n" + std::string(TableStart) + "\n\nold\n\n" + TableEnd + "\n\nmore prose\n";
    // The text before and after the fences must come back unchanged, and "old" must be gone.
    EXPECT_EQ(SpliceTable(doc, "new\n"),
              "# Title\n\nprose\n\n" + std::string(TableStart) + "\n\nnew\n\n" + TableEnd + "\n\nmore prose\n");
}

TEST(BalanceOptions, RefusesWhatItCannotActOn) {
    // A repeated --only adds to the list in the order given. "campaign-ridge:2" splits at the
    // colon, and a bare "duel" leaves the level empty, meaning all of them.
    const BalanceOptions o = ParseBalanceOptions({"--runs", "3", "--only", "campaign-ridge:2", "--only", "duel", "--seconds", "30.5"});
    EXPECT_EQ(o.runs, 3);
    EXPECT_EQ(o.seconds, 30.5);
    ASSERT_EQ(o.only.size(), 2u);
    EXPECT_EQ(o.only[0].scene, "campaign-ridge");
    EXPECT_EQ(o.only[0].level, 2);
    EXPECT_EQ(o.only[1].level, std::nullopt);

    // Besides values out of range or not numeric, this covers an option at the end without its
    // value, an empty scene name, an unknown option, and an option name standing where a value
    // belongs.
    const std::vector<std::vector<std::string>> bad = {
        {"--runs", "0"}, {"--runs", "ten"}, {"--jobs"}, {"--seconds", "-1"}, {"--seconds", "inf"},
        {"--only", ":1"}, {"--only", "level:x"}, {"--frobnicate"}, {"--markdown", "--runs"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
        EXPECT_THROW(ParseBalanceOptions(args), UsageError);
    }
}

// A scratch asset folder with one scene whose selector lists `levelObjects`.
struct FakeAssets : pa::test::TempFolder {
    // `levelObjects` is pasted into the scene as raw JSON, so a test can pass a malformed list as
    // easily as a good one. The templates are written whatever the list says.
    explicit FakeAssets(const std::string& levelObjects) : TempFolder("balance-assets") {
        Write("scenes/arena.json", R"({"objects":[{"name":"Director"},{"name":"Selector","components":[)"
                                   R"({"type":"LevelSelector","prefix":"arena-","levelObjects":)" + levelObjects + "}]}]}");
        // The objective comes after another component and its type differs from the one in
        // two.json, so the reader cannot rely on position or on one type name.
        Write("templates/one.json", R"({"name":"One","components":[{"type":"Spin"},{"type":"BossObjective","levelName":"FIRST"}]})");
        Write("templates/two.json", R"({"name":"Two","components":[{"type":"GoalObjective","levelName":"SECOND"}]})");
        Write("templates/unnamed.json", R"({"name":"Three","components":[{"type":"GoalObjective"}]})");
    }
};

TEST(BalanceLevels, ComeFromTheScenesSelectorAndTheLevelsObjective) {
    FakeAssets assets(R"(["templates/one.json", "templates/two.json"])");
    const std::vector<LevelEntry> levels = ReadLevels(assets.path, {"arena"});
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[1].scene, "arena");
    EXPECT_EQ(levels[1].prefix, "arena-");
    // Numbers follow the position in the selector's list and start at 0, so the second template is
    // level 1.
    EXPECT_EQ(levels[1].number, 1);
    EXPECT_EQ(levels[0].name, "FIRST");
    EXPECT_EQ(levels[1].name, "SECOND");

    const std::vector<LevelEntry> picked = PickLevels(levels, {{"arena", 1}});
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].name, "SECOND");
    EXPECT_EQ(PickLevels(levels, {{"arena", std::nullopt}}).size(), 2u);
    // The two levels are 0 and 1, so 2 is the first number out of range.
    EXPECT_THROW(PickLevels(levels, {{"arena", 2}}), UsageError);
    EXPECT_THROW(PickLevels(levels, {{"nowhere", std::nullopt}}), UsageError);

    // In turn: an objective without a title, a template that does not exist, an empty list, a path
    // that leaves the asset folder, an absolute path, and an entry that is not a string.
    for (const char* broken : {R"(["templates/unnamed.json"])", R"(["templates/missing.json"])", R"([])",
                               R"(["../outside.json"])", R"(["/etc/passwd"])", R"([7])"}) {
        SCOPED_TRACE(broken);
        FakeAssets bad(broken);
        EXPECT_THROW(ReadLevels(bad.path, {"arena"}), std::runtime_error);
    }
    // The asset folder is a good one here, so the missing scene file alone must cause the throw.
    EXPECT_THROW(ReadLevels(assets.path, {"no-such-scene"}), std::runtime_error);
}

}  // namespace
}  // namespace pa::balance
