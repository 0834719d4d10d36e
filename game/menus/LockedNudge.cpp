#include "game/menus/LockedNudge.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace pa::game {

namespace {
constexpr float Wobbles = 3;  // side-to-side swings in one shake
}

void LockedNudge::Describe(TypeBuilder<LockedNudge>& t) {
    t.Field("hint", &LockedNudge::hint);
    t.Field("hintText", &LockedNudge::hintText);
    t.Field("hintSeconds", &LockedNudge::hintSeconds);
    t.Field("shakeSeconds", &LockedNudge::shakeSeconds);
    t.Field("shakeDistance", &LockedNudge::shakeDistance);
    t.Operation("Nudge", &LockedNudge::Nudge);
}

void LockedNudge::OnStart() {
    rest_ = transform().localPosition();
    ShowHint(false);
}

void LockedNudge::Nudge() {
    // A tap during a shake starts it again from where the button rests, not from mid-swing.
    if (!shaking()) rest_ = transform().localPosition();
    shakeLeft_ = shakeSeconds;
    if (hint) {
        hintLeft_ = hintSeconds;
        ShowHint(true);
    }
}

void LockedNudge::SetHintText(const std::string& text) {
    if (hintText) hintText->text = text;
}

void LockedNudge::OnUpdate() {
    const float dt = world().time().unscaledDeltaTime;
    if (hintLeft_ > 0) {
        hintLeft_ -= dt;
        if (hintLeft_ <= 0) ShowHint(false);
    }
    if (shakeLeft_ <= 0) return;
    shakeLeft_ -= dt;
    if (shakeLeft_ <= 0 || shakeSeconds <= 0) {
        shakeLeft_ = 0;
        transform().SetLocalPosition(rest_);
        return;
    }
    const float left = shakeLeft_ / shakeSeconds;  // 1 at the tap, 0 at rest
    const float swing = std::sin((1 - left) * Wobbles * glm::two_pi<float>()) * shakeDistance * left;
    transform().SetLocalPosition(rest_ + Vec3(swing, 0, 0));
}

void LockedNudge::OnDisable() {
    // A button hidden mid-shake (another pick) comes back where it belongs.
    if (shaking()) transform().SetLocalPosition(rest_);
    shakeLeft_ = 0;
    hintLeft_ = 0;
    ShowHint(false);
}

void LockedNudge::ShowHint(bool shown) {
    if (hint && hint->activeSelf() != shown) hint->SetActive(shown);
}

PA_REGISTER_COMPONENT(LockedNudge)

}  // namespace pa::game
