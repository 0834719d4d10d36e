#include "game/player/EdgeGuard.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/autopilot/GroundProbe.h"
#include "game/units/UnitController.h"
#include "game/units/UnitStats.h"

namespace pa::game {

bool EdgeGuard::DropAhead(const GroundProbe& probe, const Vec3& feet, const Vec3& direction, float range) {
    Vec3 dir(direction.x, 0, direction.z);
    const float length = glm::length(dir);
    if (length < 1e-6f) return false;
    dir /= length;
    for (float d = GroundProbe::Step; d <= range + 1e-3f; d += GroundProbe::Step) {
        const Vec3 p = feet + dir * d;
        if (probe.IsDeadly(p, feet.y)) return true;
        // A crack of one step is walked over, as the autopilot does.
        if (!probe.IsFloor(p, feet.y) && !probe.IsFloor(p + dir * GroundProbe::Step, feet.y)) return true;
    }
    return false;
}

EdgeGuard::Verdict EdgeGuard::Guard(const UnitController& unit, float& forward, float& side) {
    if (!unit.stats || !unit.stats->onGround) return Verdict::Passed;
    PhysicsWorld* physics = unit.world().Service<PhysicsWorld>();
    if (!physics) return Verdict::Passed;
    const GroundProbe probe(*physics);
    const Transform& t = unit.transform();
    const Vec3 feet = t.position();
    const Vec3 v = unit.body ? unit.body->velocity() : Vec3(0);
    const Vec3 slide(v.x, 0, v.z);
    const Vec3 fwd = t.forward();
    const Vec3 right = t.right();
    auto sign = [](float x) { return x > 0 ? 1.0f : -1.0f; };

    // Sliding towards an edge (the facing swung round, a blow, the way the unit came): pull
    // back against the slide, along the facing's two axes.
    const float speed = glm::length(slide);
    if (speed > SlideSpeed && DropAhead(probe, feet, slide, LookAhead + LookPerSpeed * speed)) {
        const float along = glm::dot(slide, fwd);
        const float across = glm::dot(slide, right);
        forward = std::abs(along) > SlideSpeed ? -sign(along) : 0;
        side = std::abs(across) > SlideSpeed ? -sign(across) : 0;
        return Verdict::Braking;
    }
    if (forward == 0 && side == 0) return Verdict::Passed;
    auto risky = [&](const Vec3& dir) { return DropAhead(probe, feet, dir, LookAhead); };
    if (!risky(fwd * forward + right * side)) return Verdict::Passed;
    // The whole wish leads off: keep whichever of its parts stays on firm ground.
    const bool forwardSafe = forward != 0 && !risky(fwd * forward);
    const bool sideSafe = side != 0 && !risky(right * side);
    if (!forwardSafe) forward = 0;
    if (!sideSafe) side = 0;
    if (forwardSafe && sideSafe) side = 0;  // each alone is safe, together they cut the corner
    return Verdict::Trimmed;
}

}  // namespace pa::game
