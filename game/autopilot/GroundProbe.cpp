#include "game/autopilot/GroundProbe.h"

#include "engine/physics/PhysicsWorld.h"

namespace pa::game {

namespace {
LayerMask Named(const LayerTable& layers, const char* name) {
    const int index = layers.IndexOf(name);
    return index < 0 ? LayerMask{} : LayerMask::Of(index);
}

// Narrow columns: a floor probe must fall into a gap half a metre wide, while a wall probe as
// wide as the unit's body keeps it from brushing corners.
constexpr float FloorHalfWidth = 0.15f;
constexpr float WallHalfWidth = 0.3f;
constexpr float DeadlyHalfWidth = 0.25f;
constexpr float DeadlyBottom = 0.1f;
constexpr float DeadlyTop = 1.2f;
// How high above a low wall must be empty for a jump over it.
constexpr float HeadRoom = 0.9f;
// A low wall is only worth jumping when there is somewhere to land this far behind its face.
constexpr float LandingBehindWall = 1.0f;
}  // namespace

GroundProbe::GroundProbe(PhysicsWorld& physics) : physics_(physics) {
    const LayerTable& layers = physics.layers();
    ground_ = Named(layers, "Ground");
    prop_ = Named(layers, "Prop");
    solid_ = ground_ | prop_;
    deadly_ = Named(layers, "Water") | Named(layers, "Boundary");
}

bool GroundProbe::Any(const Vec3& center, const Vec3& halfExtents, LayerMask mask) const {
    if (mask.IsEmpty()) return false;
    return !physics_.OverlapBox(center, halfExtents, mask).empty();
}

bool GroundProbe::AnyInColumn(const Vec3& at, float bottom, float top, float halfWidth, LayerMask mask) const {
    return Any(Vec3(at.x, (bottom + top) / 2, at.z), Vec3(halfWidth, (top - bottom) / 2, halfWidth), mask);
}

bool GroundProbe::IsFloor(const Vec3& at, float feetY) const {
    return AnyInColumn(at, feetY - MaxDrop, feetY + StepUp, FloorHalfWidth, ground_);
}

bool GroundProbe::IsWall(const Vec3& at, float feetY) const {
    return AnyInColumn(at, feetY + StepUp, feetY + BodyTop, WallHalfWidth, solid_);
}

bool GroundProbe::IsHighWall(const Vec3& at, float feetY) const {
    const float bottom = feetY + JumpClear;
    const float top = bottom + HeadRoom;
    return AnyInColumn(at, bottom, top, WallHalfWidth, solid_);
}

bool GroundProbe::IsPropWall(const Vec3& at, float feetY) const {
    return AnyInColumn(at, feetY + StepUp, feetY + BodyTop, WallHalfWidth, prop_);
}

bool GroundProbe::IsDeadly(const Vec3& at, float feetY) const {
    return AnyInColumn(at, feetY + DeadlyBottom, feetY + DeadlyTop, DeadlyHalfWidth, deadly_);
}

bool GroundProbe::IsStandable(const Vec3& at, float feetY) const {
    return IsFloor(at, feetY) && !IsWall(at, feetY) && !IsDeadly(at, feetY);
}

GroundProbe::Look GroundProbe::Beyond(const Vec3& from, const Vec3& direction, float feetY, float at,
                                      Way ifNone) const {
    // A jump needs the far side within reach and a strip of standable ground after it to come
    // down on, or it is not taken.
    for (float d = at + Step; d <= at + GapReach + 1e-3f; d += Step) {
        if (!IsStandable(from + direction * d, feetY)) continue;
        bool strip = true;
        for (float e = d + 2 * Step; strip && e <= d + LandingStrip + 1e-3f; e += 2 * Step)
            strip = IsStandable(from + direction * e, feetY);
        if (!strip) break;
        return {ifNone == Way::Edge ? Way::Gap : Way::LowWall, at, d};
    }
    return {ifNone == Way::Edge ? Way::Edge : Way::Wall, at};
}

GroundProbe::Look GroundProbe::Along(const Vec3& from, const Vec3& direction, float feetY, float range) const {
    Vec3 dir(direction.x, 0, direction.z);
    const float length = glm::length(dir);
    if (length < 1e-6f) return {Way::Clear, range};
    dir /= length;
    for (float d = Step; d <= range + 1e-3f; d += Step) {
        const Vec3 p = from + dir * d;
        if (IsDeadly(p, feetY)) return {Way::Edge, d};
        if (IsWall(p, feetY)) {
            if (IsPropWall(p, feetY)) return {Way::Wall, d, 0, true};
            if (IsHighWall(p, feetY)) return {Way::Wall, d};
            const Look past = Beyond(from, dir, feetY, d + LandingBehindWall - Step, Way::Wall);
            return {past.way, d, past.landing};
        }
        if (!IsFloor(p, feetY)) {
            // A crack narrower than the body is walked over.
            const float across = d + Step;
            if (across <= range + Step && IsStandable(from + dir * across, feetY)) {
                d = across;
                continue;
            }
            return Beyond(from, dir, feetY, d, Way::Edge);
        }
    }
    return {Way::Clear, range};
}

}  // namespace pa::game
