#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pa {

// What the command line asks the runtime to do.
struct RunOptions {
    bool headless = false;
    bool checkContent = false;
    bool autoplay = false;
    bool newPlayer = false;   // the autopilot plays as a new player (--new-player)
    bool help = false;
    bool version = false;     // print the version and stop
    bool verbose = false;     // every log line on the console, not only warnings and errors
    std::string assetsDir;    // empty: the installed or source assets
    std::string scene;        // empty: the start scene named by assets/game.json
    std::string sceneFile;    // a scene file path instead of a name
    std::optional<double> seconds;  // run length; headless default 10 s
    std::uint64_t seed = 1;
    float frameDt = 1.0f / 60.0f;
    std::string dataDir;      // empty: $XDG_DATA_HOME/pocket-arena
    std::string inputFile;    // scripted input timeline
    std::string screenshot;   // PNG written at the end of the run
    std::string traceFile;    // what happened, one JSON record a line (docs/trace.md)
    std::string recordFile;   // the window's input and frame times, as an input timeline
    std::optional<int> level; // from 1: the level of the scene's list to play, progress untouched
    std::string exportProgress;  // write the store's progress to this file, and do nothing else
    std::string importProgress;  // replace the store's progress with this file's
};

// A bad command line: the runtime prints the message and the usage text and exits with 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses argv (without the program name). Throws UsageError.
RunOptions ParseCommandLine(const std::vector<std::string>& args);

const char* UsageText();
// Whether a bad command line is answered with the usage text after its one line of problem:
// not in a browser, where the command line is a link's query and nobody reads the console
// (each platform's PlayInWindow.cpp says).
bool BadCommandLineShowsUsage();

}  // namespace pa
