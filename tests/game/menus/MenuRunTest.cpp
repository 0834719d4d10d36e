#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/RunProcess.h"

namespace pa::test {
namespace {

namespace fs = std::filesystem;

// The game itself, headless, tapped through the menus by a scripted timeline.
TEST(MenuRunTest, TapsLeadFromTheMainMenuToTheLevelScreenAndBackAndEscapeQuits) {
    fs::path dir = fs::temp_directory_path() / ("pa-menu-run-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    {
        // Reference pixels of the shipped layout: "Free play", the next arrow, the back button.
        std::ofstream timeline(dir / "menus.txt");
        timeline << "1.50 pointer down 482 296\n1.55 pointer up 482 296\n"
                    "4.00 pointer down 1189 360\n4.05 pointer up 1189 360\n"
                    "4.50 pointer down 133 62\n4.55 pointer up 133 62\n"
                    "7.00 key tap escape\n";
    }
    ProcessResult run = RunGame({"--headless", "--scene", "main-menu", "--seconds", "20", "--input",
                                 (dir / "menus.txt").string(), "--data-dir", (dir / "data").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"scene\":\"main-menu\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"outcome\":\"quit\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"storeWrites\":{\"current-level\":1}"), std::string::npos) << run.out;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pa::test
