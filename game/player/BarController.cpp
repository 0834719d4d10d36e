#include "game/player/BarController.h"

#include <cmath>

#include "engine/core/World.h"
#include "game/units/DamageReceptor.h"
#include "game/units/ShakeTick.h"

namespace pa::game {

namespace {
constexpr int ShakeTicks = 10;
constexpr float ShakeFirstTick = 0.1f;
constexpr float ShakeTickInterval = 0.05f;
// A bar is a small thing on screen: it shakes ten times harder per point of damage than a
// unit does, and with no upper limit.
constexpr float DamagePerShakeUnit = 50;
}  // namespace

void BarController::Describe(TypeBuilder<BarController>& t) {
    t.Field("barImage", &BarController::barImage);
    t.Operation("Shake", &BarController::Shake);
}

void BarController::TakeDamage(const DamageReceptor& target, float damage) {
    if (barImage) barImage->SetFillAmount(target.durability / target.maxDurability);
    // A shake already running keeps its schedule: both tick on the one counter until it runs
    // out, and then stop together with the bar back at rest.
    shakeCounter = ShakeTicks;
    lastDamage = damage;
    CallRepeating("Shake", ShakeFirstTick, ShakeTickInterval);
}

void BarController::Shake() {
    const float a = std::abs(lastDamage / DamagePerShakeUnit);
    if (ShakeTick(transform(), world().random(), a, shakeMovement, shakeCounter)) CancelCalls("Shake");
}

PA_REGISTER_COMPONENT(BarController)

}  // namespace pa::game
