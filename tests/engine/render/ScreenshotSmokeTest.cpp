#include <unistd.h>

#include <filesystem>
#include <set>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "support/RunProcess.h"

namespace pa::test {
namespace {

namespace fs = std::filesystem;

struct Shot {
    int width = 0, height = 0;
    std::set<unsigned> colours;  // distinct colours, a little quantised
};

Shot ReadShot(const fs::path& file) {
    Shot s;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &s.width, &s.height, &channels, 3);
    if (!data) return s;
    for (int i = 0; i < s.width * s.height; ++i) {
        const unsigned char* p = data + i * 3;
        s.colours.insert((p[0] >> 3u) << 10u | (p[1] >> 3u) << 5u | (p[2] >> 3u));
    }
    stbi_image_free(data);
    return s;
}

bool NoGlHere(const ProcessResult& r) {
    return r.err.find("cannot open a window") != std::string::npos ||
           r.err.find("no GL context") != std::string::npos;
}

// The demo scene drawn to a PNG, in a window on SDL's offscreen driver and from a headless run:
// a real picture of the right size with many colours in it, not an empty or one-colour frame.
TEST(ScreenshotSmokeTest, TheDemoSceneRendersToAPictureWindowedAndHeadless) {
    const fs::path dir = fs::temp_directory_path() / ("pa-shot-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::vector<std::string> offscreen = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    // Nothing named: no driver, no X or Wayland display (a build machine, say).
    const std::vector<std::string> noDisplay = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};
    const struct Run {
        const char* name;
        std::vector<std::string> args, env;
    } runs[] = {
        {"windowed", {"--scene", "demo", "--seconds", "0.5"}, offscreen},
        {"headless", {"--headless", "--scene", "demo", "--seconds", "0.5"}, offscreen},
        {"headless-no-display", {"--headless", "--scene", "demo", "--seconds", "0.5"}, noDisplay},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        fs::path png = dir / (std::string(run.name) + ".png");
        std::vector<std::string> args = run.args;
        args.insert(args.end(), {"--data-dir", dir.string(), "--screenshot", png.string()});
        ProcessResult r = RunGame(args, run.env);
        if (NoGlHere(r)) GTEST_SKIP() << "no GL context can be made here: " << r.err;
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "") << "a run that went well prints no warnings";
        Shot shot = ReadShot(png);
        EXPECT_EQ(shot.width, 1280);
        EXPECT_EQ(shot.height, 720);
        EXPECT_GT(shot.colours.size(), 50u);
    }
    // A picture that cannot be written is an error, not a silent success.
    ProcessResult bad = RunGame({"--headless", "--scene", "demo", "--seconds", "0.1", "--data-dir", dir.string(),
                                 "--screenshot", (dir / "missing" / "shot.png").string()},
                                {"SDL_VIDEODRIVER=offscreen"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("cannot write"), std::string::npos) << bad.err;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pa::test
