#pragma once

#include "engine/math/Math.h"
#include "game/autopilot/GroundProbe.h"

namespace pa::game {

struct PilotFrame;

// Walks the autopilot's unit to a point without path finding: before each step it probes the
// ground ahead (GroundProbe) and takes the heading nearest the destination that has floor
// under it, no killer water and no wall, jumps low walls and short gaps, and steps aside when
// it stops getting anywhere. It drives only through the commands a player's stick gives:
// turn, walk forward or back, jump.
class PilotWalker {
public:
    // How far ahead the pace is judged; as a `slowBy`, it asks for no stop short of that.
    static constexpr float SpeedLook = 6;

    // Notes the floor stood on and the pace it left with, before anything walks this frame.
    void Ground(const PilotFrame& f);
    // The height of the last floor stood on: the probes measure from it, so a jump does not
    // lift them.
    float FeetY(const PilotFrame& f) const;

    // Forgets the wish to move, at the start of a frame or when a fight pushes the unit about
    // (knocked back and coming on again is a fight, not being stuck).
    void StandStill() {
        wantedMove = false;
        jumpAhead = false;
    }
    // Walks towards `destination` until within `stopDistance` of it, along the safest heading.
    // `slowBy` is how far on the unit should be at a standstill (it slows down towards it).
    void Travel(const PilotFrame& f, const Vec3& destination, float stopDistance, float slowBy);
    void TurnTowards(const PilotFrame& f, float yaw);
    // Walks on at about `speed` along the facing, unless the way just ahead of `from` is
    // blocked.
    void Press(const PilotFrame& f, const Vec3& from, float speed);
    // Once a frame, after walking: getting nowhere while wanting to move starts a sidestep.
    void WatchProgress(const PilotFrame& f, float desiredYaw);

private:
    // Walks at about `wanted` m/s along the facing.
    void Drive(const PilotFrame& f, float wanted);
    float ForwardSpeed(const PilotFrame& f) const;
    float Drift(const PilotFrame& f) const;  // m/s sideways
    float ChooseHeading(const PilotFrame& f, float desiredYaw, float need, GroundProbe::Look& look);

    // The stick's slip off the heading meant, and until when it holds.
    float walkError = 0;
    double walkErrorUntil = -1;
    bool jumpAhead = false;  // this frame's way is a jump: the edge guard lets it be
    float groundY = 0;
    bool groundKnown = false;
    float airSpeed = 0;
    // The side taken round the last obstacle, a sidestep under way, and the progress check
    // that starts one.
    int side = 1;
    float detourYaw = 0;
    double detourUntil = -1;
    bool wantedMove = false;
    bool watchedMove = false;
    Vec3 watchFrom{0};
    double watchSince = 0;
    int stillChecks = 0;
};

}  // namespace pa::game
