#include "engine/timeline/InputTimelinePlayer.h"

#include <algorithm>
#include <memory>

#include "engine/ads/AdsOverlay.h"
#include "engine/core/Quote.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformTraits.h"
#include "engine/platform/RecordingDownload.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"

namespace pa {

InputTimelinePlayer::InputTimelinePlayer(std::vector<InputEvent> events, const std::string& fileName)
    : events_(std::move(events)) {
    for (const InputEvent& e : events_) {
        bool isKey = e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp ||
                     e.kind == InputEvent::Kind::KeyTap;
        if (isKey && !KeyFromName(e.key))
            throw InputTimelineError(fileName + ":" + std::to_string(e.line) + ": unknown key " + Quote(e.key));
    }
    recorded_ = std::any_of(events_.begin(), events_.end(),
                            [](const InputEvent& e) { return e.kind == InputEvent::Kind::Frame; });
}

void InputTimelinePlayer::QueueDue(double seconds, World& world) {
    for (; next_ < events_.size() && events_[next_].time <= seconds + 1e-9; ++next_) Apply(events_[next_], world);
}

void InputTimelinePlayer::ApplyBeforeFirstScene(World& world) {
    for (const InputEvent& e : events_) {
        if (e.kind == InputEvent::Kind::Frame) return;
        if (e.kind == InputEvent::Kind::Screen) Apply(e, world);
        if (e.kind == InputEvent::Kind::Browser) {
            // What the browser's menus were: no Quit, and the recording's download on the
            // pause panel.
            world.SetCanQuit(PlatformTraits::Browser().canQuit);
            if (!RecordingDownload::Find(world))
                world.AddService<RecordingDownload>(std::make_unique<ReplayedRecordingDownload>());
        }
    }
}

std::optional<float> InputTimelinePlayer::NextFrame(World& world) {
    for (; next_ < events_.size(); ++next_) {
        const InputEvent& e = events_[next_];
        if (e.kind == InputEvent::Kind::Frame) {
            ++next_;
            return e.x;
        }
        Apply(e, world);
    }
    return std::nullopt;
}

void InputTimelinePlayer::Apply(const InputEvent& e, World& world) {
    Input& input = Input::Of(world);
    const Vec2 at(e.x, e.y);
    switch (e.kind) {
        case InputEvent::Kind::KeyDown: input.QueueKey(*KeyFromName(e.key), true, e.device.value_or(InputDevice::Keyboard)); break;
        case InputEvent::Kind::KeyUp: input.QueueKey(*KeyFromName(e.key), false, e.device.value_or(InputDevice::Keyboard)); break;
        case InputEvent::Kind::KeyTap:
            // Down now and up again: the input shows it down for exactly one frame.
            input.QueueKey(*KeyFromName(e.key), true, e.device.value_or(InputDevice::Keyboard));
            input.QueueKey(*KeyFromName(e.key), false, e.device.value_or(InputDevice::Keyboard));
            break;
        case InputEvent::Kind::PointerDown: input.QueuePointer(Input::PointerAction::Down, e.pointer, at); break;
        case InputEvent::Kind::PointerMove: input.QueuePointer(Input::PointerAction::Move, e.pointer, at); break;
        case InputEvent::Kind::PointerUp: input.QueuePointer(Input::PointerAction::Up, e.pointer, at); break;
        case InputEvent::Kind::PointerHover: input.QueueHover(at); break;
        case InputEvent::Kind::Joystick: input.QueueStick(at, e.device.value_or(InputDevice::Gamepad)); break;
        case InputEvent::Kind::ReleaseAll: input.QueueReleaseAll(); break;
        case InputEvent::Kind::FocusLost: input.QueueFocus(false); break;
        case InputEvent::Kind::FocusGained: input.QueueFocus(true); break;
        case InputEvent::Kind::Screen:
            // What the window told the renderer and the UI: layouts, and so what a pointer hits,
            // depend on it.
            Renderer::Of(world).SetScreenSize(at);
            UISystem::Of(world).SetScreenSize(at);
            UISystem::Of(world).SetPixelsPerMillimetre(e.touch);
            // The window's ads take the taps that land on them, so a replay lays them out too.
            AdsOverlay::Attach(world, e.scale);
            break;
        case InputEvent::Kind::Frame: break;    // only NextFrame uses these
        case InputEvent::Kind::Browser: break;  // only before the first scene loads
    }
}

}  // namespace pa
