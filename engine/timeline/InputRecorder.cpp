#include "engine/timeline/InputRecorder.h"

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "engine/ads/AdsOverlay.h"
#include "engine/core/World.h"
#include "engine/ui/UISystem.h"

namespace pa {

namespace {

std::unique_ptr<std::ostream> OpenRecording(const std::string& path) {
    auto out = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*out) throw std::runtime_error("cannot write the recording \"" + path + "\"");
    return out;
}

}  // namespace

InputRecorder::InputRecorder(World& world, const std::string& path, const std::string& replay,
                             const PlatformTraits& platform)
    : InputRecorder(world, OpenRecording(path), path, replay, platform) {}

InputRecorder::InputRecorder(World& world, std::unique_ptr<std::ostream> out, const std::string& path,
                             const std::string& replay, const PlatformTraits& platform)
    : world_(world), path_(path), out_(std::move(out)) {
    *out_ << "# recorded input; play it back with: " << replay << "\n";
    // A browser tab's menus differ (no Quit, a download on the pause panel), and so would what
    // a replayed tap lands on.
    if (platform.browserMenus) Line("browser");
    Input::Of(world_).SetQueueListener([this](const Input::Queued& e) { Write(e); });
}

InputRecorder::~InputRecorder() {
    Input::Of(world_).SetQueueListener(nullptr);
    out_->flush();
}

void InputRecorder::Line(const char* format, ...) {
    char text[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // The time of the frame the event goes to; a replay goes by the frame records, not by it.
    char time[32];
    std::snprintf(time, sizeof time, "%.6f", world_.time().unscaledTime);
    *out_ << time << ' ' << text << '\n';
}

namespace {

// The device a key or the stick came from, when it is not the one a timeline line assumes.
const char* DeviceWord(InputDevice device, InputDevice assumed) {
    if (device == assumed) return "";
    switch (device) {
        case InputDevice::Keyboard: return " keyboard";
        case InputDevice::Gamepad: return " gamepad";
        case InputDevice::Touch: return " touch";
        case InputDevice::Mouse: return " mouse";
    }
    return "";
}

}  // namespace

void InputRecorder::Write(const Input::Queued& e) {
    using Kind = Input::Queued::Kind;
    // Nine significant digits read back as the same float.
    const double x = e.value.x, y = e.value.y;
    switch (e.kind) {
        case Kind::Key: Line("key %s %s%s", e.down ? "down" : "up", KeyName(e.key), DeviceWord(e.device, InputDevice::Keyboard)); break;
        case Kind::Pointer: {
            const char* action = e.action == Input::PointerAction::Down ? "down"
                                 : e.action == Input::PointerAction::Up ? "up"
                                                                        : "move";
            Line("pointer %s %.9g %.9g %d", action, x, y, e.id);
            break;
        }
        case Kind::Hover: Line("pointer hover %.9g %.9g", x, y); break;
        case Kind::Stick: Line("joystick %.9g %.9g%s", x, y, DeviceWord(e.device, InputDevice::Gamepad)); break;
        case Kind::ReleaseAll: Line("release all"); break;
        case Kind::Focus: Line("focus %s", e.down ? "gained" : "lost"); break;
    }
}

void InputRecorder::Frame(float deltaTime) {
    const UISystem& ui = UISystem::Of(world_);
    const Vec2 screen = ui.screenSize();
    const AdsOverlay* ads = AdsOverlay::Of(world_);
    const float scale = ads ? ads->pointScale() : 1;
    const float touch = ui.pixelsPerMillimetre();
    if (screen != screen_ || scale != scale_ || touch != touch_) {
        screen_ = screen;
        scale_ = scale;
        touch_ = touch;
        // A touch screen's density sizes its controls, and so what a tap hits.
        if (touch > 0)
            Line("screen %.9g %.9g %.9g %.9g", static_cast<double>(screen.x), static_cast<double>(screen.y),
                 static_cast<double>(scale), static_cast<double>(touch));
        else
            Line("screen %.9g %.9g %.9g", static_cast<double>(screen.x), static_cast<double>(screen.y),
                 static_cast<double>(scale));
    }
    Line("frame %.9g", static_cast<double>(deltaTime));
    out_->flush();
}

}  // namespace pa
