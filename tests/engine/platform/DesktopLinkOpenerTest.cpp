/*
 * Runs the desktop link opener against a small script in a per-process temporary folder, then
 * reads back what the script recorded. Open starts the program, and repeated BeginFrame calls are
 * what bring runningCount back to zero. A second opener, whose program does not exist, must log a
 * warning and leave nothing running.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/desktop/DesktopLinkOpener.h"
#include "engine/core/Log.h"

namespace pa::test {
namespace {

namespace fs = std::filesystem;

// The desktop opener on a stand-in program that writes down the arguments it was given.
TEST(DesktopLinkOpenerTest, TheLinkIsTheOpenersOneArgumentAndNoShellReadsIt) {
    fs::path dir = fs::temp_directory_path() / ("pa-opener-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path program = dir / "opener";
    {
        // The inner block closes the stream before the script is run; Linux refuses to execute a
        // file still open for writing.
        std::ofstream script(program);
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.args\"\n";
    }
    fs::permissions(program, fs::perms::owner_all);

    World world(1);
    DesktopLinkOpener opener(program.string());
    // A shell would split this at & and ; and run the touch commands, leaving marker files; passed
    // as an argument it stays plain text.
    const std::string url = "https://example.invalid/?a=1&b=2;touch " + (dir / "pwned").string() + " $(touch " +
                            (dir / "pwned2").string() + ")";
    opener.Open(world, url);
    ASSERT_EQ(opener.runningCount(), 1u);
    // Waits at most about 10 seconds (1000 x 10 ms), so a stuck child fails the test instead of
    // hanging it.
    for (int i = 0; i < 1000 && opener.runningCount() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        opener.BeginFrame(world);
    }
    EXPECT_EQ(opener.runningCount(), 0u) << "finished openers are reaped";
    std::ifstream args(dir / "opener.args");
    std::string count, first;
    std::getline(args, count);
    std::getline(args, first);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(first, url);
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(fs::exists(dir / "pwned2"));

    LogCapture log(world.log());
    DesktopLinkOpener missing((dir / "no-such-opener").string());
    missing.Open(world, "https://example.invalid/");
    EXPECT_EQ(missing.runningCount(), 0u);
    EXPECT_TRUE(log.Contains("cannot open \"https://example.invalid/\"")) << "a clear warning, no crash";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pa::test
