#pragma once

#include <string>

#include "engine/app/RunOptions.h"
#include "engine/timeline/InputTimelinePlayer.h"

namespace pa {

class InputRecorder;
class Window;
class World;

// The longest frame a window plays: a longer hitch slows the game instead of jumping it.
inline constexpr double MaxWindowFrameSeconds = 0.1;
// The most fixed physics steps a window's frame runs (0.16 s of game time, more than the
// longest frame at normal speed). Real time cannot wait for physics to catch up: past this
// the rest are dropped and counted, so one slow frame cannot make the next slower still
// (docs/physics.md). Headless worlds run every step.
inline constexpr int MaxWindowPhysicsSteps = 8;

// Plays `world` in `window` until the window is closed, the game quits or `options.seconds`
// of game time have passed: real frame times (at most 0.1 s a frame, so a long hitch slows the
// game instead of jumping it), no frames while the window is suspended (focus lost,
// minimised), and the screenshot of `options.screenshot` at the end. Returns the exit code.
// A recorded timeline brings its own frame times; `recorder` (--record) takes every frame's.
int RunWindowed(Window& window, World& world, const RunOptions& options, InputTimelinePlayer* timeline,
                InputRecorder* recorder = nullptr);

// Draws the world's current state once more and writes it as PNG. False with `error` set
// when it cannot be written.
bool SaveScreenshot(Window& window, World& world, const std::string& path, std::string& error);

// The same for a run without a window: opens a hidden one for the picture (on SDL's offscreen
// driver when there is no display) and closes it again.
bool SaveScreenshotWithoutWindow(World& world, const std::string& path, std::string& error);

}  // namespace pa
