#include "game/units/DamageReceptor.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/run/Trace.h"
#include "game/props/Breakable.h"
#include "game/units/HitFlash.h"
#include "game/units/ImpactSoundController.h"
#include "game/units/ShakeTick.h"
#include "game/units/Tally.h"
#include "game/units/UnitController.h"

namespace pa::game {

namespace {
constexpr float ForgetInterval = 2;  // one held attack ID is forgotten per interval
constexpr int ShakeTicks = 10;
constexpr float ShakeFirstTick = 0.1f;
constexpr float ShakeTickInterval = 0.05f;
constexpr float MaxShakeAmplitude = 5;
}  // namespace

void DamageReceptor::Describe(TypeBuilder<DamageReceptor>& t) {
    t.Field("maxDurability", &DamageReceptor::maxDurability).AtLeast(0);
    t.Field("durability", &DamageReceptor::durability);
    t.Field("isShaking", &DamageReceptor::isShaking);
    t.Field("objectController", &DamageReceptor::objectController);
    t.Field("unitControl", &DamageReceptor::unitControl);
    t.Field("impactSounds", &DamageReceptor::impactSounds);
    t.Field("shakeMovement", &DamageReceptor::shakeMovement);
    t.Field("shakeCounter", &DamageReceptor::shakeCounter);
    t.Field("attackIDs", &DamageReceptor::attackIDs);
    t.Field("lastDamage", &DamageReceptor::lastDamage);
    t.Field("isDead", &DamageReceptor::isDead);
    t.Field("deadEvent", &DamageReceptor::deadEvent);
    t.Field("damagedEvent", &DamageReceptor::damagedEvent);
    t.Field("healEvent", &DamageReceptor::healEvent);
    t.Field("waterProof", &DamageReceptor::waterProof);
    t.Operation("Heal", &DamageReceptor::Heal);
    t.Operation("Dead", &DamageReceptor::Dead);
    t.Operation("ClearAttackID", &DamageReceptor::ClearAttackID);
    t.Operation("Shake", &DamageReceptor::Shake);
}

void DamageReceptor::DescribeState(TraceState& state) const {
    state.Add("durability", durability);
    state.Add("maxDurability", maxDurability);
}

void DamageReceptor::OnStart() {
    durability = maxDurability;
    deadEvent = Event();
    damagedEvent = Event();
    CallRepeating("ClearAttackID", 0, ForgetInterval);
}

bool DamageReceptor::TakeDamage(float damage, float ID) {
    if (std::find(attackIDs.begin(), attackIDs.end(), ID) != attackIDs.end()) return false;
    Damaged(damage, ID);
    if (durability <= 0) Dead();
    return true;
}

void DamageReceptor::Damaged(float damage, float ID) {
    attackIDs.push_back(ID);
    lastDamage = damage;
    durability = durability - damage;
    if (isShaking) {
        // A shake already running keeps its schedule: both tick on the one counter until it
        // runs out, and then stop together.
        shakeCounter = ShakeTicks;
        CallRepeating("Shake", ShakeFirstTick, ShakeTickInterval);
    }
    if (impactSounds) impactSounds->PlayHitSounds();
    ShowHit();
    Tally(*this, "hits");
    damagedEvent.Raise();
}

void DamageReceptor::ShowHit() {
    // Run here rather than from listeners: the start-up replaces the events, so a reaction bound
    // to them in content would be dropped, and a blow must never pass unseen.
    if (HitFlash* flash = GetComponent<HitFlash>())
        flash->Flash(maxDurability > 0 ? 1 - durability / maxDurability : 1);
    if (!isDead && unitControl && unitControl->anim) unitControl->anim->SetTrigger("hit");
}

void DamageReceptor::Dead() {
    if (isDead) return;
    isDead = true;
    if (objectController) objectController->Break();
    if (unitControl) unitControl->Dead();
    if (impactSounds) impactSounds->PlayDeadSounds();
    Tally(*this, "deaths");
    deadEvent.Raise();
}

void DamageReceptor::Heal(float healAmount) {
    durability = std::min(durability + healAmount, maxDurability);
    Tally(*this, "heals");
    healEvent.Raise();
}

void DamageReceptor::ClearAttackID() {
    if (!attackIDs.empty()) attackIDs.erase(attackIDs.begin());
}

void DamageReceptor::Shake() {
    // Taken afresh at every tick, so a new hit changes the remaining ticks' amplitude.
    const float a = std::min(lastDamage / 500, MaxShakeAmplitude);
    if (ShakeTick(transform(), world().random(), a, shakeMovement, shakeCounter)) CancelCalls("Shake");
}

PA_REGISTER_COMPONENT(DamageReceptor)

}  // namespace pa::game
