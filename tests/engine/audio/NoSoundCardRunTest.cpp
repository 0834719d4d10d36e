#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "support/RunProcess.h"

namespace pa::test {
namespace {

namespace fs = std::filesystem;

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A machine with no sound card and no sound server: a windowed run says once that sound is off
// and prints nothing of the sound libraries' own.
TEST(NoSoundCardRunTest, AWindowedRunSaysOnceThatSoundIsOffAndNothingMore) {
    std::error_code ec;
    if (fs::exists("/dev/snd", ec) && !fs::is_empty("/dev/snd", ec)) GTEST_SKIP() << "this machine has a sound card";
    const fs::path scratch = fs::temp_directory_path() / ("pa-no-sound-" + std::to_string(::getpid()));
    fs::create_directories(scratch / "runtime");
    ProcessResult run = RunGame({"--scene", "demo", "--seconds", "0.2", "--data-dir", (scratch / "data").string()},
                                {"SDL_AUDIODRIVER", "PULSE_SERVER", "PIPEWIRE_REMOTE", "SDL_VIDEODRIVER=offscreen",
                                 "XDG_RUNTIME_DIR=" + (scratch / "runtime").string()});
    fs::remove_all(scratch);
    if (run.err.find("cannot open a window") != std::string::npos) GTEST_SKIP() << run.err;
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Count(run.err, "sound is off"), 1u) << run.err;
    EXPECT_EQ(run.err.find("ALSA"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace pa::test
