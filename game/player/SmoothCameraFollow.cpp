#include "game/player/SmoothCameraFollow.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/units/DamageReceptor.h"
#include "game/units/UnitController.h"
#include "game/units/UnitStats.h"

namespace pa::game {

namespace {
// Something counts as in front within this angle either side of the view's heading.
constexpr float FramingAngle = 70;
}  // namespace

void SmoothCameraFollow::Describe(TypeBuilder<SmoothCameraFollow>& t) {
    t.Field("target", &SmoothCameraFollow::target);
    t.Field("rotationSmoothTime", &SmoothCameraFollow::rotationSmoothTime);
    t.Field("heightSmoothTime", &SmoothCameraFollow::heightSmoothTime);
    t.Field("maxTurnSpeed", &SmoothCameraFollow::maxTurnSpeed);
    t.Field("framingRange", &SmoothCameraFollow::framingRange);
    t.Field("framingLift", &SmoothCameraFollow::framingLift);
    t.Field("framingTime", &SmoothCameraFollow::framingTime);
}

void SmoothCameraFollow::OnUpdate() {
    // A destroyed object's transform reads as none, so a dead unit's rig simply stops.
    const Transform* goal = target.get();
    if (!goal) {
        followed_ = nullptr;
        return;
    }
    const float dt = world().time().deltaTime;
    if (framingRange > 0) {
        const float wanted = SomethingToFrame(*goal) ? framingLift : 0;
        lift_ += (wanted - lift_) * (framingTime > 0 ? 1.0f - std::exp(-dt / framingTime) : 1.0f);
    } else {
        lift_ = 0;
    }
    if (calm && (rotationSmoothTime > 0 || heightSmoothTime > 0 || maxTurnSpeed > 0)) {
        FollowCalmly(*goal);
        return;
    }
    followed_ = nullptr;
    if (lift_ == 0) {
        transform().SetPositionAndRotation(goal->position(), goal->rotation());
        return;
    }
    const Vec3 pivot = goal->parent() ? goal->parent()->position() : goal->position();
    Place(pivot, goal->rotation(), glm::inverse(goal->rotation()) * (goal->position() - pivot));
}

void SmoothCameraFollow::FollowCalmly(const Transform& goal) {
    const Vec3 pivot = goal.parent() ? goal.parent()->position() : goal.position();
    const Quat goalRotation = goal.rotation();
    if (followed_ != &goal) {
        // A new marker (or calm just turned on): start on it, then lag from there.
        followed_ = &goal;
        rotation_ = goalRotation;
        height_ = pivot.y;
        heightVelocity_ = 0;
    }
    const float dt = world().time().deltaTime;
    // Paused (no game time), the view holds exactly where it is.
    if (dt > 0) {
        const Quat before = rotation_;
        // Frame-rate independent: the same share of the way closes in the same time.
        rotation_ = rotationSmoothTime > 0
                        ? SlerpClamped(rotation_, goalRotation, 1.0f - std::exp(-dt / rotationSmoothTime))
                        : goalRotation;
        if (maxTurnSpeed > 0) {
            const float turned = AngleBetween(before, rotation_);
            const float most = maxTurnSpeed * dt;
            if (turned > most) rotation_ = SlerpClamped(before, rotation_, most / turned);
        }
        height_ = heightSmoothTime > 0 ? SmoothDamp(height_, pivot.y, heightVelocity_, heightSmoothTime, dt) : pivot.y;
    }

    // The marker's offset from its unit, seen from the marker, swung round by the lagging
    // rotation instead of the marker's own.
    const Vec3 offset = glm::inverse(goalRotation) * (goal.position() - pivot);
    Place(Vec3(pivot.x, height_, pivot.z), rotation_, offset);
}

void SmoothCameraFollow::Place(const Vec3& base, const Quat& rotation, const Vec3& offset) {
    // Pitching about the rig's own right axis orbits it round the pivot: the unit stays where
    // it was on screen while the view looks down on what stands before it.
    const Quat risen = rotation * AngleAxisDegrees(lift_, Vec3(1, 0, 0));
    transform().SetPositionAndRotation(base + risen * offset, risen);
}

bool SmoothCameraFollow::SomethingToFrame(const Transform& goal) const {
    const SceneObject* holder = goal.parent() ? &goal.parent()->object() : &goal.object();
    const UnitController* unit = holder->GetComponentInParent<UnitController>();
    PhysicsWorld* physics = world().Service<PhysicsWorld>();
    if (!unit || !unit->stats || !physics || unit->IsDead()) return false;
    const Vec3 at = unit->transform().position();
    const Vec3 view = goal.forward();
    const Vec2 ahead = glm::length(Vec2(view.x, view.z)) > 1e-4f ? glm::normalize(Vec2(view.x, view.z)) : Vec2(0, 1);
    const DamageReceptor* own = unit->GetComponent<DamageReceptor>();
    for (Collider* c : physics->OverlapSphere(at + Vec3(0, 1, 0), framingRange, unit->stats->targetLayers,
                                              QueryTriggers::Ignore)) {
        const DamageReceptor* r = c->object().GetComponentInParent<DamageReceptor>();
        if (!r || r == own || r->isDead) continue;
        const Vec3 p = c->ClosestPointOnBounds(at);
        const Vec2 to(p.x - at.x, p.z - at.z);
        const float d = glm::length(to);
        if (d < 1e-3f) return true;
        if (glm::dot(to / d, ahead) >= std::cos(FramingAngle / 57.2957795f)) return true;
    }
    return false;
}

PA_REGISTER_COMPONENT(SmoothCameraFollow)

}  // namespace pa::game
