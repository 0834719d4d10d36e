/*
 * Gathers input events in a queue and turns them into one steady state per frame. The Queue* calls
 * only show the event to the listener and append it; Advance then clears the last frame's presses
 * and releases, replays the queue in order and carries over what cannot be shown yet. Queries
 * therefore read the same state from one Advance to the next.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <memory>

#include "engine/core/World.h"

namespace pa {

Input& Input::Of(World& world) { return world.RequireService<Input>(); }

// The result points into pointers_, so it lasts only until Advance adds or erases a pointer.
const Input::Pointer* Input::FindPointer(int id) const {
    for (const Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

Input::Pointer* Input::MutablePointer(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

void Input::QueueKey(Key key, bool down, InputDevice from) {
    // Key::Count is also the size of the state arrays, so letting it through would make Advance
    // index one past their end.
    if (key == Key::Count) return;
    Queued q{Queued::Kind::Key};
    q.key = key;
    q.down = down;
    q.device = from;
    Enqueue(q);
}

void Input::QueuePointer(PointerAction action, int id, Vec2 position, InputDevice from) {
    Queued q{Queued::Kind::Pointer};
    q.device = from;
    q.action = action;
    q.id = id;
    q.value = position;
    Enqueue(q);
}

void Input::QueueHover(Vec2 position) {
    Queued q{Queued::Kind::Hover};
    q.value = position;
    Enqueue(q);
}

void Input::QueueStick(Vec2 axes, InputDevice from) {
    Queued q{Queued::Kind::Stick};
    // Each axis is clamped by itself: (3, -0.5) becomes (1, -0.5), and a full diagonal keeps a
    // length above 1.
    q.value = glm::clamp(axes, Vec2(-1), Vec2(1));
    q.device = from;
    Enqueue(q);
}

void Input::QueueReleaseAll() { Enqueue(Queued{Queued::Kind::ReleaseAll}); }

void Input::Enqueue(const Queued& q) {
    // Deferred events go back into queue_ without passing here, so the listener hears of each
    // event once.
    if (listener_) listener_(q);
    queue_.push_back(q);
}

void Input::QueueFocus(bool focused) {
    Queued q{Queued::Kind::Focus};
    q.down = focused;
    Enqueue(q);
}

// Nothing is deferred here: a key pressed earlier in the same frame ends up with both pressed_ and
// released_ set and held_ false.
void Input::ReleaseAll() {
    for (size_t k = 0; k < held_.size(); ++k)
        if (held_[k]) {
            held_[k] = false;
            released_[k] = true;
        }
    for (Pointer& p : pointers_)
        if (p.held) {
            p.held = false;
            p.released = true;
        }
    stick_ = Vec2(0);
}

void Input::BeginFrame(World& world) { Advance(world.time().frameCount); }

void Input::Advance(long long frame) {
    // The first call for a frame does the work; replaying again would wipe the presses and
    // releases before others had read them.
    if (frame == advancedFrame_) return;
    advancedFrame_ = frame;

    pressed_.fill(false);
    released_.fill(false);
    focusLost_ = focusGained_ = false;
    // A released pointer stays listed for one frame and goes here. Those left are held and have
    // released false, so only pressed needs resetting.
    std::erase_if(pointers_, [](const Pointer& p) { return !p.held; });
    for (Pointer& p : pointers_) p.pressed = false;

    // An event for a key or pointer that already changed in this frame waits for the next
    // frame, and so does everything queued after it for the same key or pointer.
    std::array<bool, KeyCount> keyDeferred{};
    std::vector<int> pointerDeferred;
    std::vector<Queued> later;
    std::vector<Queued> queue = std::move(queue_);
    queue_.clear();
    for (const Queued& q : queue) {
        switch (q.kind) {
            case Queued::Kind::Key: {
                size_t k = Index(q.key);
                // A down waits if the key went up in this frame, an up if it went down. Down, up,
                // down on a resting key thus shows a press, then a release, then the second press
                // over three frames. A down for a key already held matches no branch and is
                // dropped, so key repeat raises no new press.
                if (keyDeferred[k] || (q.down ? released_[k] : pressed_[k])) {
                    keyDeferred[k] = true;
                    later.push_back(q);
                } else if (q.down && !held_[k]) {
                    held_[k] = pressed_[k] = true;
                    lastDevice_ = q.device;
                } else if (!q.down && held_[k]) {
                    held_[k] = false;
                    released_[k] = true;
                }
                break;
            }
            case Queued::Kind::Pointer:
                if (q.action == PointerAction::Down) lastDevice_ = q.device;
                ApplyPointer(q, pointerDeferred, later);
                break;
            case Queued::Kind::Hover:
                mousePosition_ = q.value;
                break;
            case Queued::Kind::Stick:
                // A resting stick drifts a little: only a real push counts as its use.
                if (glm::length(q.value) > 0.5f) lastDevice_ = q.device;
                stick_ = q.value;
                break;
            case Queued::Kind::ReleaseAll:
                ReleaseAll();
                break;
            case Queued::Kind::Focus:
                // A repeated notice is ignored, so only a real change raises a flag or lets go of
                // the keys.
                if (q.down == focused_) break;
                focused_ = q.down;
                if (focused_) {
                    focusGained_ = true;
                } else {
                    focusLost_ = true;
                    ReleaseAll();
                }
                break;
        }
    }
    // Deferred events come first in the next frame's queue, ahead of whatever is queued from now
    // on.
    queue_ = std::move(later);
}

void Input::ApplyPointer(const Queued& q, std::vector<int>& deferred, std::vector<Queued>& later) {
    auto defer = [&] {
        if (std::find(deferred.begin(), deferred.end(), q.id) == deferred.end())
            deferred.push_back(q.id);
        later.push_back(q);
    };
    if (std::find(deferred.begin(), deferred.end(), q.id) != deferred.end()) {
        later.push_back(q);
        return;
    }
    // The hover position follows the mouse even when the event itself is then deferred below.
    if (q.id == 0) mousePosition_ = q.value;
    Pointer* p = MutablePointer(q.id);
    switch (q.action) {
        case PointerAction::Down:
            if (p && p->released) {
                defer();  // went up in this frame already: down again next frame
            } else if (p) {
                // A second Down for a held pointer only moves it; pressPosition keeps the place of
                // the first.
                p->position = q.value;
            } else {
                Pointer fresh;
                fresh.id = q.id;
                fresh.position = fresh.pressPosition = q.value;
                fresh.held = fresh.pressed = true;
                pointers_.push_back(fresh);
            }
            break;
        case PointerAction::Move:
            if (p && p->held) p->position = q.value;
            break;
        case PointerAction::Up:
            // An Up for a pointer that is unknown, or that ReleaseAll already let go, is dropped.
            if (!p || !p->held) break;
            if (p->pressed) {
                defer();  // a tap within one frame: seen down now, up next frame
            } else {
                p->position = q.value;
                p->held = false;
                p->released = true;
            }
            break;
    }
}

}  // namespace pa
