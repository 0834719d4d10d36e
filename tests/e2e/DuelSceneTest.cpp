#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/RunProcess.h"

namespace pa::test {
namespace {

namespace fs = std::filesystem;

// Entered straight (nothing picked on the hero screen), the duel fights its stand-in heroes and
// comes to an end, and a duel never touches the stored progress.
TEST(DuelScene, StandInHeroesFightToAnEndWithoutTouchingProgress) {
    const fs::path data = fs::temp_directory_path() / ("pa-duel-" + std::to_string(::getpid()));
    ProcessResult run = RunGame({"--headless", "--scene", "duel", "--seconds", "60", "--data-dir", data.string()});
    fs::remove_all(data);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json summary = nlohmann::json::parse(run.out);
    const std::string outcome = summary.at("outcome");
    EXPECT_TRUE(outcome == "won" || outcome == "lost") << run.out;
    EXPECT_TRUE(summary.at("storeWrites").empty()) << run.out;
    EXPECT_EQ(run.err.find("error"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace pa::test
