/*
 * Replays parsed events into an Input as the run's clock advances. The constructor looks up each
 * key name once and throws on an unknown one, which is what lets QueueDue dereference KeyFromName
 * without a test. The next_ index only moves forward, so an event is queued once, and the events
 * must be sorted by time, as ParseInputTimeline ensures.
 */
#include "engine/app/InputTimelinePlayer.h"

#include "engine/core/Quote.h"
#include "engine/input/Input.h"

namespace pa {

InputTimelinePlayer::InputTimelinePlayer(std::vector<InputEvent> events, const std::string& fileName)
    : events_(std::move(events)) {
    for (const InputEvent& e : events_) {
        bool isKey = e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp ||
                     e.kind == InputEvent::Kind::KeyTap;
        if (isKey && !KeyFromName(e.key))
            throw InputTimelineError(fileName + ":" + std::to_string(e.line) + ": unknown key " + Quote(e.key));
    }
}

void InputTimelinePlayer::QueueDue(double seconds, Input& input) {
    // The small tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to
    // 0.9999999999999999 and still reach an event at 1.0. A long frame queues several events in
    // one call.
    for (; next_ < events_.size() && events_[next_].time <= seconds + 1e-9; ++next_) {
        const InputEvent& e = events_[next_];
        const Vec2 at(e.x, e.y);
        switch (e.kind) {
            case InputEvent::Kind::KeyDown: input.QueueKey(*KeyFromName(e.key), true); break;
            case InputEvent::Kind::KeyUp: input.QueueKey(*KeyFromName(e.key), false); break;
            case InputEvent::Kind::KeyTap:
                // Down now and up again: the input shows it down for exactly one frame.
                input.QueueKey(*KeyFromName(e.key), true);
                input.QueueKey(*KeyFromName(e.key), false);
                break;
            case InputEvent::Kind::PointerDown: input.QueuePointer(Input::PointerAction::Down, 0, at); break;
            case InputEvent::Kind::PointerMove: input.QueuePointer(Input::PointerAction::Move, 0, at); break;
            case InputEvent::Kind::PointerUp: input.QueuePointer(Input::PointerAction::Up, 0, at); break;
            case InputEvent::Kind::Joystick: input.QueueStick(at); break;
        }
    }
}

}  // namespace pa
