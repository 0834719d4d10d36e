#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/RunOptions.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformTraits.h"
#include "engine/timeline/InputRecorder.h"
#include "engine/timeline/InputTimelinePlayer.h"
#include "engine/window/Window.h"

namespace pa {

class RunReport;
class IntStore;
class ReplacingFile;
class Trace;

// Everything one run of the game holds: the window (when there is one), the world with its
// services, the content it loads from and the scripted input it plays. It lives on the heap so
// that a browser's frame callback can own it after main has returned.
//
// The members are declared in the order they must be built; the window outlives the world,
// whose renderer draws with its context.
struct GameSession {
    // Sets the world up for `options` and loads its first scene. Throws std::runtime_error
    // (a missing scene, broken content, an unusable save location) and WindowError.
    GameSession(const RunOptions& options, const std::filesystem::path& assetRoot);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    RunOptions options;
    std::optional<InputTimelinePlayer> timeline;
    std::unique_ptr<Window> window;
    PlatformTraits platform;  // the windowed platform's, or the desktop's headless
    World world;
    ContentLoader content;
    RunReport* report = nullptr;
    IntStore* store = nullptr;
    Trace* trace = nullptr;                   // --trace
    std::unique_ptr<InputRecorder> recorder;  // --record, with a window
    // The files of the trace and the recording, moved into place when the run ends (also when it
    // ends with an error, with what it wrote by then); none in a browser, where the recording is
    // the page's own file and handed over while the run goes on.
    ReplacingFile* traceFile = nullptr;
    ReplacingFile* recordingFile = nullptr;
    std::chrono::steady_clock::time_point wallStart;

    // The end of a run that went as far as `code` says: the trace's closing state, the summary
    // line (always headless; in a window with a trace or a recording, for its replay to match),
    // and an error when the trace or recording could not be written in full.
    int Finish(int code);
    // Moves the trace and the recording into place; false, with the error printed, for each that
    // could not be written in full.
    bool KeepOutputs();
};

// Plays a windowed session until it ends and returns the exit code. On the desktop this runs
// the frame loop itself; in a browser it hands the session to the page's frame callback and
// returns at once. Each platform's folder (desktop/, web/) has its own.
int PlayInWindow(std::unique_ptr<GameSession> session);

// What a windowed run on this build's platform offers (desktop/ or web/ says). Known before the
// first scene loads, so that its menus can hide their Quit.
PlatformTraits WindowedPlatform();

}  // namespace pa
