#include <fstream>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/RunProcess.h"
#include "support/TempFolder.h"

namespace pa::balance {
namespace {

using pa::test::ProcessResult;
using pa::test::RunProcess;

// One row of the plain-text table, read from its right end: the level's name has spaces.
struct Row {
    std::string level;  // scene, number and name
    int runs = -1, won = -1, deaths = -1, other = -1, timeouts = -1, failed = -1;
    int newPlayerWon = -1, newPlayerRuns = -1;
    std::string medianHealth, lowestHealth;  // "64%", or "-" without wins
};

Row ReadRow(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    Row row;
    auto take = [&words] {
        if (words.empty()) throw std::runtime_error("the row is too short");
        std::string w = words.back();
        words.pop_back();
        return w;
    };
    row.failed = std::stoi(take());
    row.timeouts = std::stoi(take());
    row.other = std::stoi(take());
    row.deaths = std::stoi(take());
    row.lowestHealth = take();
    row.medianHealth = take();
    if (take() == "s") take();  // the median win time, "-" without wins
    if (const std::string last = take(); last != "-") {  // "3 of 4", "-" with no run
        row.newPlayerRuns = std::stoi(last);
        take();
        row.newPlayerWon = std::stoi(take());
    }
    take();  // the win rate
    row.won = std::stoi(take());
    row.runs = std::stoi(take());
    for (const std::string& w : words) row.level += (row.level.empty() ? "" : " ") + w;
    return row;
}

// The table's rows below its header.
std::vector<Row> ReadTable(const std::string& text) {
    std::istringstream in(text);
    std::vector<Row> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) rows.push_back(ReadRow(line));
    return rows;
}

// The built tool against the built game: the duel is the shortest level scene.
TEST(BalanceTool, PlaysTheChosenLevelAndWritesItsRow) {
    pa::test::TempFolder out("balance-run");
    const std::string markdown = (out.path / "balance.md").string();
    const ProcessResult run = RunProcess(PA_BALANCE_TOOL, {"--runs", "2", "--jobs", "2", "--seconds", "30", "--only", "duel",
                                                           "--markdown", markdown});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // One row, both runs accounted for by how they ended.
    const std::vector<Row> rows = ReadTable(run.out);
    ASSERT_EQ(rows.size(), 1u) << run.out;
    const Row& row = rows.front();
    EXPECT_EQ(row.level, "duel 0 HERO DUEL");
    EXPECT_EQ(row.runs, 2);
    EXPECT_EQ(row.newPlayerRuns, 2);
    EXPECT_GE(row.newPlayerWon, 0);
    EXPECT_LE(row.newPlayerWon, 2);
    EXPECT_EQ(row.failed, 0);
    EXPECT_GE(row.won, 0);
    EXPECT_EQ(row.won + row.deaths + row.other + row.timeouts, row.runs) << run.out;
    // The game reported the hero's health at each win.
    if (row.won > 0) {
        EXPECT_EQ(row.medianHealth.back(), '%') << run.out;
        EXPECT_EQ(row.lowestHealth.back(), '%') << run.out;
    }

    std::ifstream written(markdown);
    std::stringstream doc;
    doc << written.rdbuf();
    EXPECT_NE(doc.str().find("| duel | 0 | HERO DUEL | 2 | " + std::to_string(row.won) + " |"), std::string::npos) << doc.str();
}

TEST(BalanceTool, SaysWhatWentWrongWithItsExitCode) {
    const ProcessResult badScene = RunProcess(PA_BALANCE_TOOL, {"--only", "no-such-scene"});
    EXPECT_EQ(badScene.exitCode, 2);
    EXPECT_NE(badScene.err.find("no level scene named \"no-such-scene\""), std::string::npos) << badScene.err;

    const ProcessResult noGame = RunProcess(PA_BALANCE_TOOL, {"--binary", "/nonexistent/pocket-arena"});
    EXPECT_EQ(noGame.exitCode, 1);
    EXPECT_NE(noGame.err.find("no game program at /nonexistent/pocket-arena"), std::string::npos) << noGame.err;

    // A game that fails every run is reported as failed runs, never as figures.
    const ProcessResult failing = RunProcess(PA_BALANCE_TOOL, {"--binary", "/bin/false", "--runs", "2", "--only", "duel"});
    EXPECT_EQ(failing.exitCode, 1);
    EXPECT_NE(failing.err.find("duel level 0 seed 2: the game exited with code 1"), std::string::npos) << failing.err;
    const std::vector<Row> rows = ReadTable(failing.out);
    ASSERT_EQ(rows.size(), 1u) << failing.out;
    EXPECT_EQ(rows[0].runs, 0);
    EXPECT_EQ(rows[0].newPlayerRuns, -1);
    EXPECT_EQ(rows[0].failed, 4);  // each seed twice: as the autopilot and as a new player
}

}  // namespace
}  // namespace pa::balance
