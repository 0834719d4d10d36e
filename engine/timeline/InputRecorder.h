#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/platform/PlatformTraits.h"

namespace pa {

class World;

// Writes everything a world's input receives, with each frame's time step, the window's
// drawable size (and a touch screen's density), and whether its menus were a browser tab's, as
// an input timeline that `--input` plays back frame for frame (--record).
// Every frame is flushed, so a run that crashes leaves the recording of what led there.
class InputRecorder {
public:
    // Throws std::runtime_error when the file cannot be written. `replay` is the command line
    // that plays the recording, written at its top as a comment; `platform` is the run's.
    InputRecorder(World& world, const std::string& path, const std::string& replay,
                  const PlatformTraits& platform = PlatformTraits::Desktop());
    // The same, written to `out` (the run's own kind of file) for the recording at `path`.
    InputRecorder(World& world, std::unique_ptr<std::ostream> out, const std::string& path, const std::string& replay,
                  const PlatformTraits& platform = PlatformTraits::Desktop());
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Right before each frame: the screen size when it changed, then the frame's time step.
    void Frame(float deltaTime);
    // False once a write failed (a full disk).
    bool good() const { return static_cast<bool>(*out_); }
    const std::string& path() const { return path_; }

private:
    void Write(const Input::Queued& event);
    void Line(const char* format, ...);

    World& world_;
    std::string path_;
    std::unique_ptr<std::ostream> out_;
    Vec2 screen_{0};
    float scale_ = 0;
    float touch_ = 0;
};

}  // namespace pa
