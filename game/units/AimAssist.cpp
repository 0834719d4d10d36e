/*
 * Picks a target for a starting attack and swings the unit towards it. Aim gathers nearby
 * colliders, keeps the best one within reach and angle, may raise the unit's speed towards it, and
 * either turns at once or leaves a remaining angle and a rate that OnUpdate works off frame by
 * frame. A new Aim replaces any turn still running.
 */
#include "game/units/AimAssist.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/props/Breakable.h"
#include "game/units/DamageReceptor.h"
#include "game/units/UnitController.h"
#include "game/units/UnitStats.h"

namespace pa::game {

namespace {
// Already this nearly facing the target, the blow lands without a turn.
constexpr float FacingEnough = 2;
// Reach is measured at chest height, so a low crate and a tall brute count alike.
constexpr float ChestHeight = 1;

float YawDegrees(const Vec3& v) { return std::atan2(v.x, v.z) * 57.2957795f; }

float WrapDegrees(float a) {
    // Gives -180 up to but not including 180, the short way round: 350 becomes 530, then 170, then
    // -10. fmod keeps the sign of its input, hence the extra 360 for negatives.
    a = std::fmod(a + 180, 360);
    if (a < 0) a += 360;
    return a - 180;
}

// What a collider stands for as something to strike, and whether it fights back.
SceneObject* Strikable(const Collider& c, const UnitController& self, bool& foe) {
    // A unit is settled here, so a dead one or the attacker itself is refused without trying its
    // receptor below.
    if (const UnitController* u = c.object().GetComponentInParent<UnitController>()) {
        foe = true;
        return u != &self && !u->IsDead() ? &const_cast<UnitController*>(u)->object() : nullptr;
    }
    foe = false;
    if (Breakable* prop = c.object().GetComponentInParent<Breakable>()) return prop->isBroken ? nullptr : &prop->object();
    if (DamageReceptor* r = c.object().GetComponentInParent<DamageReceptor>()) return r->isDead ? nullptr : &r->object();
    return nullptr;
}
}  // namespace

void AimAssist::Describe(TypeBuilder<AimAssist>& t) {
    t.Field("unit", &AimAssist::unit);
    t.Field("reach", &AimAssist::reach);
    t.Field("maxAngle", &AimAssist::maxAngle);
    t.Field("turnTime", &AimAssist::turnTime);
    t.Field("lungeFrom", &AimAssist::lungeFrom);
    t.Field("lungeSpeed", &AimAssist::lungeSpeed);
}

SceneObject* AimAssist::Aim() {
    UnitController* self = unit.get();
    PhysicsWorld* physics = world().Service<PhysicsWorld>();
    if (!self || !self->stats || !physics || reach <= 0 || maxAngle <= 0) return nullptr;
    const Transform& me = self->transform();
    const Vec3 chest = me.position() + Vec3(0, ChestHeight, 0);
    const float facing = YawDegrees(me.forward());

    SceneObject* best = nullptr;
    bool bestFoe = false;
    float bestAngle = 0;
    float bestTurn = 0;
    float bestSurface = 0;
    Vec3 bestTo(0);
    // Widened by the chest height so that things at foot level are still gathered; the flat
    // distance below then applies the real reach.
    for (Collider* c : physics->OverlapSphere(chest, reach + ChestHeight, self->stats->targetLayers, QueryTriggers::Ignore)) {
        if (!c->IsActiveAndEnabled()) continue;
        bool foe = false;
        SceneObject* thing = Strikable(*c, *self, foe);
        if (!thing) continue;
        const Vec3 nearest = c->ClosestPointOnBounds(chest);
        const float surface = glm::length(Vec2(nearest.x - chest.x, nearest.z - chest.z));
        if (surface > reach) continue;
        const Vec3 to = thing->transform().position() - me.position();
        if (std::abs(to.x) + std::abs(to.z) < 1e-4f) continue;
        const float turn = WrapDegrees(YawDegrees(to) - facing);
        const float angle = std::abs(turn);
        if (angle > maxAngle) continue;
        // Foes first: a crate beside a scout must not take the blow meant for the scout.
        if (best && (bestFoe && !foe)) continue;
        // Within the same kind the smaller angle wins and a tie keeps the earlier one; a foe
        // displaces a prop at any accepted angle.
        if (best && bestFoe == foe && angle >= bestAngle) continue;
        best = thing;
        bestFoe = foe;
        bestAngle = angle;
        bestTurn = turn;
        bestSurface = surface;
        bestTo = to;
    }
    aimed_ = best;
    turnLeft_ = 0;
    // Comes before the facing test, so a target straight ahead but beyond lungeFrom still draws
    // the step.
    if (best && lungeSpeed > 0 && bestSurface > lungeFrom && self->body) Lunge(*self->body, bestTo);
    if (!best || bestAngle <= FacingEnough) return best;
    if (turnTime <= 0) {
        self->Turn(bestTurn);
    } else {
        turnLeft_ = bestTurn;
        turnRate_ = bestAngle / turnTime;
    }
    return best;
}

void AimAssist::Lunge(RigidBody& body, const Vec3& to) const {
    // Aim has already dropped targets with almost no flat offset, so there is a direction to
    // normalize.
    const Vec3 dir = glm::normalize(Vec3(to.x, 0, to.z));
    const Vec3 v = body.velocity();
    const float along = glm::dot(Vec3(v.x, 0, v.z), dir);
    // Adds only what is missing: at a lungeSpeed of 4, a unit already closing at 1 gains 3 and
    // keeps its sideways and vertical speed.
    if (along < lungeSpeed) body.SetVelocity(v + dir * (lungeSpeed - along));
}

void AimAssist::OnUpdate() {
    if (turnLeft_ == 0) return;
    UnitController* self = unit.get();
    if (!self || self->IsDead()) {
        turnLeft_ = 0;
        return;
    }
    // In scaled time: a paused game holds the turn where it is.
    const float most = turnRate_ * world().time().deltaTime;
    // The last step is the exact remainder, so turnLeft_ reaches zero and the test at the top ends
    // the turn.
    const float step = std::abs(turnLeft_) <= most ? turnLeft_ : std::copysign(most, turnLeft_);
    self->Turn(step);
    turnLeft_ -= step;
}

PA_REGISTER_COMPONENT(AimAssist)

}  // namespace pa::game
