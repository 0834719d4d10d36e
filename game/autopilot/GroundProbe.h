#pragma once

#include "engine/core/LayerMask.h"
#include "engine/math/Math.h"

namespace pa {
class PhysicsWorld;
}

namespace pa::game {

// What lies ahead of a unit on foot, from small world-aligned overlap boxes: floor to step on,
// a wall in the way and whether a jump clears it, a gap and whether a jump crosses it, killer
// water or a level edge where the body would go. There is no path finding: the autopilot asks
// about a few headings and takes the best one.
class GroundProbe {
public:
    // Layers by name from the physics' own table ("Ground", "Prop", "Water", "Boundary"); a
    // name the table lacks simply finds nothing.
    explicit GroundProbe(PhysicsWorld& physics);

    // Heights above the feet. Floor is solid ground from MaxDrop below to StepUp above; solid
    // from StepUp to BodyTop is a wall, and one whose top stays under JumpClear can be jumped.
    static constexpr float MaxDrop = 1.2f;
    static constexpr float StepUp = 0.35f;
    static constexpr float BodyTop = 1.6f;
    static constexpr float JumpClear = 1.55f;
    // The farthest a running jump from an edge is trusted to reach, and how much standable
    // ground must follow where it comes down.
    static constexpr float GapReach = 3.0f;
    static constexpr float LandingStrip = 2.0f;
    // Probes stand this far apart along a look: a gap of one step is walked over, a wider one
    // needs a jump.
    static constexpr float Step = 0.25f;

    bool IsFloor(const Vec3& at, float feetY) const;
    bool IsWall(const Vec3& at, float feetY) const;
    bool IsHighWall(const Vec3& at, float feetY) const;
    bool IsPropWall(const Vec3& at, float feetY) const;
    bool IsDeadly(const Vec3& at, float feetY) const;
    // Floor with nothing in the way and nothing deadly: somewhere the unit can stand.
    bool IsStandable(const Vec3& at, float feetY) const;

    enum class Way { Clear, LowWall, Gap, Wall, Edge };
    // The first thing in the way along a horizontal direction, and how far ahead it begins (the
    // whole range when the way is clear). LowWall and Gap are the ones a jump gets past.
    struct Look {
        Way way = Way::Clear;
        float distance = 0;
        float landing = 0;  // for the jumpable ways: where the far side begins
        bool prop = false;  // the wall is a prop: never jumped (a crate lodges a unit), maybe broken
        bool Jumpable() const { return way == Way::LowWall || way == Way::Gap; }
        bool Blocked() const { return way == Way::Wall || way == Way::Edge; }
    };
    Look Along(const Vec3& from, const Vec3& direction, float feetY, float range) const;

private:
    bool Any(const Vec3& center, const Vec3& halfExtents, LayerMask mask) const;
    // A square column around `at` between two heights.
    bool AnyInColumn(const Vec3& at, float bottom, float top, float halfWidth, LayerMask mask) const;
    Look Beyond(const Vec3& from, const Vec3& direction, float feetY, float at, GroundProbe::Way ifNone) const;

    PhysicsWorld& physics_;
    LayerMask ground_;
    LayerMask solid_;
    LayerMask prop_;
    LayerMask deadly_;
};

}  // namespace pa::game
