#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Math.h"

namespace pa {
class Text;
}

namespace pa::game {

// What a locked button does besides its thump, so a tap on it is plainly answered: `Nudge`
// shakes the button side to side, a quick "no" that dies away, and shows `hint` (a line saying
// what opens it, when the button does not say so itself; its words in `hintText`) for
// `hintSeconds`. Real time, so it
// plays the same at any game speed. It owns its object's local position while it shakes.
class LockedNudge : public Component {
public:
    Ref<SceneObject> hint;
    Ref<Text> hintText;
    float hintSeconds = 2.5f;
    float shakeSeconds = 0.4f;
    float shakeDistance = 14;  // reference pixels, at the start of the shake

    void Nudge();
    // The hint's line, for a button whose lock changes with what is picked (the hero screen's).
    void SetHintText(const std::string& text);

    bool shaking() const { return shakeLeft_ > 0; }

    static void Describe(TypeBuilder<LockedNudge>& t);
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void ShowHint(bool shown);

    Vec3 rest_{0};
    float shakeLeft_ = 0;
    float hintLeft_ = 0;
};

}  // namespace pa::game
