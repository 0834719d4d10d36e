/*
 * Picks a candidate foe afresh each frame and lets it become the current foe only after a delay.
 * Look runs the two halves in order: Choose weighs the errand against nearby live units found by
 * physics overlap and changes nothing, then Notice updates the state that Foe reads. The foe can
 * therefore lag behind the choice, and one that has gone out of range is held until the delay has
 * passed.
 */
#include "game/autopilot/PilotLookout.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/autopilot/AutopilotSlips.h"
#include "game/autopilot/Errand.h"
#include "game/autopilot/PilotFrame.h"
#include "game/autopilot/PilotGeometry.h"
#include "game/units/DamageReceptor.h"
#include "game/units/UnitController.h"
#include "game/units/UnitStats.h"

namespace pa::game {

using namespace pilot;

namespace {
// Enemies higher or lower than this stand where no strike reaches (on a pillar, say).
constexpr float ReachableHeight = 1.0f;

const UnitController* LiveUnit(const Collider& c) {
    const UnitController* u = c.object().GetComponentInParent<UnitController>();
    return u && !u->IsDead() ? u : nullptr;
}

// An object without a receptor counts as standing, so an errand's target that cannot die by damage
// is still kept as a foe.
bool Standing(const SceneObject& other) {
    const DamageReceptor* receptor = other.GetComponentInParent<DamageReceptor>();
    return !receptor || !receptor->isDead;
}
}  // namespace

void PilotLookout::Look(const PilotFrame& f, const Errand& errand, float feetY) {
    Notice(f, Choose(f, errand, feetY));
}

// The radius is measured from `around`, but the candidates are ranked by flat distance to the
// pilot. Of two enemies near a guarded object, one 4 m from the pilot beats one 9 m away, even if
// the second is closer to the object.
SceneObject* PilotLookout::NearestEnemy(const PilotFrame& f, const Vec3& around, float radius, float feetY) const {
    const UnitController& self = f.unit;
    PhysicsWorld* physics = f.world.Service<PhysicsWorld>();
    if (!physics || !self.stats) return nullptr;
    SceneObject* nearest = nullptr;
    float best = 0;
    const Vec3 here = f.transform.position();
    for (Collider* c : physics->OverlapSphere(around, radius, self.stats->targetLayers, QueryTriggers::Ignore)) {
        const UnitController* other = LiveUnit(*c);
        if (!other || other == &self) continue;
        if (std::abs(other->transform().position().y - feetY) > ReachableHeight) continue;
        const float d = FlatDistance(other->transform().position(), here);
        if (!nearest || d < best) {
            nearest = &other->object();
            best = d;
        }
    }
    return nearest;
}

SceneObject* PilotLookout::Choose(const PilotFrame& f, const Errand& errand, float feetY) const {
    const Vec3 here = f.transform.position();
    SceneObject* threat = NearestEnemy(f, here, f.settings.threatRadius, feetY);
    switch (errand.kind) {
    case Errand::Kind::Destroy: {
        SceneObject* target = errand.target.get();
        // The comparison is strict: a threat at 3 m beats a target at 5 m, while a tie, as when
        // both are the same object, keeps the target.
        if (!target) return threat;
        // Whoever is already hitting the pilot goes down first, unless the target is as near.
        if (threat && FlatDistance(threat->transform().position(), here) <
                          FlatDistance(target->transform().position(), here))
            return threat;
        return target;
    }
    case Errand::Kind::Hold:
        if (threat) return threat;
        if (errand.guarded)
            return NearestEnemy(f, errand.guarded->transform().position(), f.settings.guardRadius, feetY);
        return NearestEnemy(f, here, f.settings.huntRadius, feetY);
    default:
        return threat;
    }
}

// A null choice waits out a reaction too, so losing sight of a foe does not drop it at once. Only
// death clears it immediately.
void PilotLookout::Notice(const PilotFrame& f, SceneObject* chosen) {
    const double now = f.Now();
    if (foe && !Standing(*foe)) foe = nullptr;
    // A choice that flickers back to the foe already fought does not restart the reaction to
    // the one about to be turned to.
    if (chosen != foe.get() && chosen != noticed.get()) {
        noticed = chosen;
        noticeAt = now + AutopilotSlips::Reaction(*f.settings.slips, f.world.random());
    }
    if (noticed.get() != foe.get() && now >= noticeAt) foe = noticed;
    // Checked again because the noticed object may have died during the wait, and Choose returns
    // an errand's target without asking whether it still stands.
    if (foe && !Standing(*foe)) foe = nullptr;
}

}  // namespace pa::game
