#pragma once

#include "engine/math/Math.h"

namespace pa::game {

class GroundProbe;
class UnitController;

// Keeps a strafing unit on firm ground. Locked on, the stick moves the hero relative to its
// facing, and the facing follows the target: pushing "forward" at a foe across the water walks
// the hero into it. The guard drops the part of a move wish that leads off an edge (no floor
// under the next steps, killer water, the level's boundary) and, while the unit still slides
// that way, turns it into a pull back. A wish along the edge or away from it passes untouched;
// so does everything while the unit is in the air (a jump is the player's own choice).
class EdgeGuard {
public:
    // How far ahead is looked at a standstill, and how much further per m/s of speed towards
    // the edge: there is no brake, and walking backwards sheds about 11 m/s a second, so a
    // unit at 9 m/s needs nearly 4 m to stop.
    static constexpr float LookAhead = 0.75f;
    static constexpr float LookPerSpeed = 0.5f;
    // Sliding towards an edge faster than this, the guard pulls back.
    static constexpr float SlideSpeed = 0.5f;

    // Whether walking from `feet` along the flat `direction` leaves firm ground within `range`.
    static bool DropAhead(const GroundProbe& probe, const Vec3& feet, const Vec3& direction, float range);

    enum class Verdict {
        Passed,   // the wish stays on firm ground
        Trimmed,  // the parts that lead off an edge were dropped
        Braking,  // the unit slides towards an edge: the wish now pulls back, at full strength
    };
    // Guards one wish of `unit` (forward and sideways, each -1, 0 or 1, relative to its facing):
    // parts that lead off an edge become 0; while the unit slides towards an edge, whatever it
    // wished, the wish becomes the pull back against the slide.
    static Verdict Guard(const UnitController& unit, float& forward, float& side);
};

}  // namespace pa::game
