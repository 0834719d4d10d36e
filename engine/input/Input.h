#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/WorldService.h"
#include "engine/input/Key.h"
#include "engine/math/Math.h"

namespace pa {

class World;

// Where the player's input comes from, for showing the controls that fit. A mouse player reads
// the keys' words: the mouse only points at menus, the keys play.
enum class InputDevice { Touch, Keyboard, Gamepad, Mouse };

// Keys, pointers (mouse and touches) and a stick, as the game sees them during one frame.
//
// Everything arrives through the Queue* calls: the window feeds SDL events, tests and the
// runtime's input timeline feed scripted ones. Queued input takes effect at the start of the
// next frame, in the order queued. A key (or pointer) that goes down and up again before a frame
// starts is seen down for that one frame and up in the next, so a quick tap is never lost.
//
// Pointer positions are in the canvas's reference pixels (1280 x 720 at a 16:9 window), origin
// at the top left, y downwards; the window converts from window pixels.
class Input : public WorldService {
public:
    static Input& Of(World& world);

    // Keys: held in every frame while down; down / up only in the frame the change is seen.
    bool GetKey(Key key) const { return held_[Index(key)]; }
    bool GetKeyDown(Key key) const { return pressed_[Index(key)]; }
    bool GetKeyUp(Key key) const { return released_[Index(key)]; }

    struct Pointer {
        int id = 0;            // 0 is the mouse; touches count from 1
        Vec2 position{0};      // reference pixels
        Vec2 pressPosition{0}; // where it went down
        bool held = false;
        bool pressed = false;   // went down in this frame
        bool released = false;  // went up in this frame (listed for that one frame)
    };
    // Pointers that are down, or went up in this frame.
    const std::vector<Pointer>& pointers() const { return pointers_; }
    const Pointer* FindPointer(int id) const;
    // Where the mouse is, also while no button is held (for hover); none before it moved.
    std::optional<Vec2> mousePosition() const { return mousePosition_; }

    // A stick from a gamepad or a script, each axis -1..1 (x right, y up). The on-screen
    // joystick follows it while no finger drags the joystick.
    Vec2 stick() const { return stick_; }

    // What the player used last: a key going down, a press of a pointer (a touch, or the mouse
    // when the window says so) or a gamepad's stick leaving its centre. Touch until anything is
    // used.
    InputDevice lastDevice() const { return lastDevice_; }

    // Feeding.
    // A gamepad's buttons arrive as the keys of the same actions, marked as from the gamepad.
    void QueueKey(Key key, bool down, InputDevice from = InputDevice::Keyboard);
    enum class PointerAction { Down, Move, Up };
    void QueuePointer(PointerAction action, int id, Vec2 position, InputDevice from = InputDevice::Touch);
    // The mouse moved with no button down: only the hover position changes.
    void QueueHover(Vec2 position);
    void QueueStick(Vec2 axes, InputDevice from = InputDevice::Gamepad);
    // Lets go of every key and pointer: seen as released next frame.
    void QueueReleaseAll();
    // Everything queued, as it is queued: what a recording of real play needs.
    struct Queued {
        enum class Kind { Key, Pointer, Hover, Stick, ReleaseAll, Focus } kind;
        Key key = Key::A;
        bool down = false;  // a key's state; the focus
        PointerAction action = PointerAction::Down;
        int id = 0;
        Vec2 value{0};
        InputDevice device = InputDevice::Keyboard;  // a key's or the stick's
    };
    void SetQueueListener(std::function<void(const Queued&)> listener) { listener_ = std::move(listener); }

    // The platform's notice that the game lost or regained the player's attention: the window
    // lost focus or was minimised, or (in a browser) the page was hidden. Losing it also lets go
    // of every key and pointer. Seen from the next frame, like everything queued; a level pauses
    // on it, menus need not look (the runtime stops the clock while the game is in the
    // background).
    void QueueFocus(bool focused);
    // Whether the game has the player's attention (true until told otherwise).
    bool hasFocus() const { return focused_; }
    // Whether focus was lost (or regained) in the notices this frame took, even when both came
    // before the frame, so a level that was away for a moment still pauses.
    bool focusLost() const { return focusLost_; }
    bool focusGained() const { return focusGained_; }

    // Applies the queued input for frame `frame`. Idempotent within a frame, so the UI can ask
    // for it before its own work whatever the order of services.
    void Advance(long long frame);
    void BeginFrame(World& world) override;

private:
    static size_t Index(Key k) { return static_cast<size_t>(k); }

    void Enqueue(const Queued& q);
    void ApplyPointer(const Queued& q, std::vector<int>& deferredPointers,
                      std::vector<Queued>& later);
    void ReleaseAll();
    Pointer* MutablePointer(int id);

    std::array<bool, KeyCount> held_{};
    std::array<bool, KeyCount> pressed_{};
    std::array<bool, KeyCount> released_{};
    std::vector<Pointer> pointers_;
    std::optional<Vec2> mousePosition_;
    Vec2 stick_{0};
    bool focused_ = true;
    bool focusLost_ = false;
    bool focusGained_ = false;
    InputDevice lastDevice_ = InputDevice::Touch;
    std::vector<Queued> queue_;
    std::function<void(const Queued&)> listener_;
    long long advancedFrame_ = -1;
};

}  // namespace pa
