#include "game/player/ButtonCooldown.h"

namespace pa::game {

namespace {
constexpr float FillStep = 0.05f;
}  // namespace

void ButtonCooldown::Describe(TypeBuilder<ButtonCooldown>& t) {
    t.Field("skillImage", &ButtonCooldown::skillImage);
    t.Operation("StartCooldown", &ButtonCooldown::StartCooldown);
    t.Operation("FillBar", &ButtonCooldown::FillBar);
}

void ButtonCooldown::StartCooldown(float time) {
    currentTime = 0;
    targetTime = time;
    // The image keeps its fill until the first step. A refill already running is not
    // cancelled: both schedules step the one clock, so the fill runs twice as fast until done.
    CallRepeating("FillBar", FillStep, FillStep);
}

void ButtonCooldown::FillBar() {
    // Single-precision steps decide the count: forty steps of 0.05 stay just below 2.
    currentTime = currentTime + FillStep;
    if (skillImage) skillImage->SetFillAmount(currentTime / targetTime);
    if (targetTime <= currentTime) {
        currentTime = 0;
        CancelCalls("FillBar");
    }
}

PA_REGISTER_COMPONENT(ButtonCooldown)

}  // namespace pa::game
