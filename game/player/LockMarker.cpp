/*
 * Keeps a bobbing marker over the target the player's hero is locked on. LockedTarget reads the
 * lock and the target afresh on each update; OnUpdate bridges short gaps with the target marked
 * last, then places the marker or hides it. marked_ and lastSeen_ carry that memory between
 * updates.
 */
#include "game/player/LockMarker.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/ai/HeroAI.h"
#include "game/player/OverheadPoint.h"
#include "game/player/PlayerControl.h"
#include "game/units/DamageReceptor.h"
#include "game/units/UnitController.h"

namespace pa::game {

void LockMarker::Describe(TypeBuilder<LockMarker>& t) {
    t.Field("player", &LockMarker::player);
    t.Field("marker", &LockMarker::marker);
    t.Field("bob", &LockMarker::bob);
    t.Field("holdTime", &LockMarker::holdTime);
}

namespace {

bool Standing(const SceneObject& target) {
    const DamageReceptor* r = target.GetComponent<DamageReceptor>();
    return target.activeInHierarchy() && !(r && r->isDead);
}

}  // namespace

// The flag says whether a lock is in force, the pointer which standing target it has. A lock
// without a target is reported apart from no lock, because only the former lets OnUpdate hold the
// old marker.
std::pair<bool, SceneObject*> LockMarker::LockedTarget() const {
    const PlayerControl* controls = player ? player.get() : ScenePlayer(world());
    if (!controls || !controls->isTargetLocked) return {false, nullptr};
    const UnitController* unit = controls->unitControl.get();
    // The hero's own AI does the aiming while locked; resting (free, or the autopilot
    // driving), it aims at nothing the player chose.
    const HeroAI* ai = unit ? unit->object().GetComponent<HeroAI>() : nullptr;
    if (!ai || !ai->enabled() || !ai->object().activeInHierarchy()) return {false, nullptr};
    SceneObject* target = ai->target.get();
    return {true, target && Standing(*target) ? target : nullptr};
}

void LockMarker::OnUpdate() {
    SceneObject* shown = marker.get();
    if (!shown) return;
    auto [locked, target] = LockedTarget();
    const double now = world().time().time;
    if (target) {
        // Not renewed while an old target is being held, so the hold runs out after holdTime.
        lastSeen_ = now;
    } else if (locked && marked_ && Standing(*marked_) && now - lastSeen_ < holdTime) {
        target = marked_.get();
    }
    const auto at = target ? OverheadPoint(world(), *shown, target->transform().position() +
                                                              Vec3(0, OverheadHeight(*target) + 0.5f, 0))
                           : std::nullopt;
    // Forgets the target when it has no screen point, which also ends any hold.
    marked_ = at ? Ref<SceneObject>(target) : Ref<SceneObject>();
    shown->SetActive(at.has_value());
    if (!at) return;
    // One full bob takes 2π / 5, about 1.26 seconds.
    const float lift = bob * std::sin(static_cast<float>(world().time().unscaledTime) * 5.0f);
    shown->transform().SetLocalPosition(Vec3(at->x, at->y - lift, 0));
}

PA_REGISTER_COMPONENT(LockMarker)

}  // namespace pa::game
