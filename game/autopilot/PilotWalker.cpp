#include "game/autopilot/PilotWalker.h"

#include <cmath>
#include <iterator>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "game/autopilot/AutopilotSlips.h"
#include "game/autopilot/PilotFrame.h"
#include "game/autopilot/PilotGeometry.h"
#include "game/player/EdgeGuard.h"
#include "game/units/UnitController.h"
#include "game/units/UnitStats.h"

namespace pa::game {

using namespace pilot;

namespace {
// How far ahead a heading must be free, and the headings tried either side of the wanted one.
constexpr float LookAhead = 3.0f;
constexpr float Offsets[] = {0, 25, 50, 75, 100, 130, 160, 180};
constexpr float JumpableOffset = 50;
// Jumps: taken this near an edge or a low wall, facing within this angle of the way over, at
// the pace that comes down LandInto past the far side after about AirTime in the air, within
// these bounds.
constexpr float GapTakeOff = 0.5f;
constexpr float WallTakeOff = 0.75f;
constexpr float TakeOffFacing = 15;
constexpr float AirTime = 1.25f;
constexpr float LandInto = 1.25f;
constexpr float MinJumpSpeed = 2;
constexpr float MaxJumpSpeed = 6;
constexpr float MaxTakeOffDrift = 1.5f;  // m/s sideways
// Pace: what the unit can shed walking backwards (m/s²), the margin kept, the slowest walk,
// and the band of speeds over the wanted one that coast.
constexpr float Braking = 8;
constexpr float StopMargin = 0.5f;
constexpr float MinimumSpeed = 1.5f;
constexpr float CoastBand = 1;
// Facing further off the heading than this, the unit turns on the spot before walking.
constexpr float WalkFacing = 60;
// The unit stops short of an obstacle straight ahead, whatever the chosen heading.
constexpr float BrakeDistance = 1.0f;
// Progress checks: moving less than this in a check's time counts as getting nowhere, and
// two such checks in a row start a sidestep of this length.
constexpr float CheckInterval = 0.5f;
constexpr float StillDistance = 0.3f;
constexpr int StillChecks = 2;
constexpr float DetourTime = 0.9f;
constexpr float FullSpeed = 100;
}  // namespace

void PilotWalker::Ground(const PilotFrame& f) {
    // Off the ground it holds the pace it left with, unless it jumped and set a pace for that.
    if (!f.unit.stats->onGround) return;
    groundY = f.transform.position().y;
    groundKnown = true;
    airSpeed = std::fmax(0.0f, ForwardSpeed(f));
}

float PilotWalker::FeetY(const PilotFrame& f) const { return groundKnown ? groundY : f.transform.position().y; }

void PilotWalker::TurnTowards(const PilotFrame& f, float yaw) {
    const float diff = Wrap(yaw - f.Yaw());
    const float cap = f.settings.slips->mostTurnRate;
    const float rate = cap > 0 ? std::fmin(f.settings.turnRate, cap) : f.settings.turnRate;
    const float most = rate * f.world.time().deltaTime;
    f.unit.Turn(std::fmax(-most, std::fmin(most, diff)));
}

void PilotWalker::Press(const PilotFrame& f, const Vec3& from, float speed) {
    const GroundProbe::Look ahead = f.probe.Along(from, f.transform.forward(), FeetY(f), BrakeDistance);
    Drive(f, ahead.Blocked() ? 0 : speed);
}

float PilotWalker::ChooseHeading(const PilotFrame& f, float desiredYaw, float need, GroundProbe::Look& look) {
    const Vec3 here = f.transform.position();
    const float feet = FeetY(f);
    float bestYaw = desiredYaw;
    GroundProbe::Look best{GroundProbe::Way::Wall, -1};
    // Near the wanted heading a clear way beats a jump; failing both, any clear way.
    GroundProbe::Look looks[std::size(Offsets)][2];
    for (int pass = 0; pass < 3; ++pass) {
        for (size_t i = 0; i < std::size(Offsets); ++i) {
            const float offset = Offsets[i];
            const bool near = offset <= JumpableOffset;
            if ((pass < 2) != near) continue;
            for (int k = 0; k < 2; ++k) {
                const int s = k == 0 ? side : -side;
                if ((offset == 0 || offset == 180) && k == 1) continue;
                const float yaw = desiredYaw + offset * static_cast<float>(s);
                GroundProbe::Look& l = looks[i][k];
                if (pass != 1) l = f.probe.Along(here, Flat(yaw), feet, need);
                const bool take = pass == 1 ? l.Jumpable() : l.way == GroundProbe::Way::Clear;
                if (take) {
                    if (offset != 0) side = s;
                    look = l;
                    return yaw;
                }
                if (l.distance > best.distance) {
                    best = l;
                    bestYaw = yaw;
                }
            }
        }
    }
    look = best;
    return bestYaw;
}

float PilotWalker::Drift(const PilotFrame& f) const {
    return f.unit.body ? std::abs(glm::dot(f.unit.body->velocity(), f.transform.right())) : 0;
}

float PilotWalker::ForwardSpeed(const PilotFrame& f) const {
    return f.unit.body ? glm::dot(f.unit.body->velocity(), f.transform.forward()) : 0;
}

void PilotWalker::Drive(const PilotFrame& f, float wanted) {
    // There is no brake but walking backwards, and the unit's own cap counts |vx| + |vz|: so
    // push while slower than wanted, pull back when well over it, and coast in between.
    const float s = ForwardSpeed(f);
    float direction = 0;
    float cap = FullSpeed;
    bool command = true;
    if (s > wanted + CoastBand) direction = -1;
    else if (s < wanted) direction = 1;
    else if (wanted > 0) direction = 1, cap = 0;
    else command = false;
    // Running up to a jump the guard would stop the run-up; a slide sideways it still stops.
    if (f.settings.edgeGuard && (!jumpAhead || Drift(f) > MaxTakeOffDrift)) {
        // The stick of a player locked on: a step off an edge is held back, and a slide
        // towards one pulled back. A wish the guard stops is replaced by none.
        float side = 0;
        switch (EdgeGuard::Guard(f.unit, direction, side)) {
        case EdgeGuard::Verdict::Braking: f.unit.MoveTwoAxis(direction, side, FullSpeed); return;
        case EdgeGuard::Verdict::Trimmed: break;
        case EdgeGuard::Verdict::Passed: break;
        }
    }
    if (command) f.unit.Move(direction, cap);
}

void PilotWalker::Travel(const PilotFrame& f, const Vec3& destination, float stopDistance, float slowBy) {
    UnitController& u = f.unit;
    const Vec3 here = f.transform.position();
    const float distance = FlatDistance(destination, here);
    if (distance <= stopDistance) {
        Drive(f, 0);
        return;
    }
    wantedMove = true;
    if (!u.stats->onGround) {
        // In the air the heading and the speed were settled at take-off: hold them.
        Drive(f, airSpeed);
        return;
    }
    const float feet = FeetY(f);
    const float desired = YawOf(destination - here);
    const float need = std::fmax(GroundProbe::Step, std::fmin(distance - stopDistance, LookAhead));
    GroundProbe::Look look;
    float heading = desired;
    if (f.Now() < detourUntil) {
        heading = detourYaw;
        look = f.probe.Along(here, Flat(heading), feet, need);
        if (look.Blocked()) detourUntil = -1;
    }
    if (f.Now() >= detourUntil) heading = ChooseHeading(f, desired, need, look);
    // A thumb on the stick points a little off the way it means, and holds that a moment.
    const SlipProfile& slips = *f.settings.slips;
    if (slips.mostWalkError > 0) {
        if (f.Now() >= walkErrorUntil) {
            walkError = AutopilotSlips::WalkError(slips, f.world.random());
            walkErrorUntil = f.Now() + AutopilotSlips::WalkHold(slips, f.world.random());
        }
        heading += walkError;
    }

    TurnTowards(f, heading);
    const float off = std::abs(Wrap(heading - f.Yaw()));
    if (off > WalkFacing) {
        Drive(f, 0);
        return;
    }
    // As fast as the unit could still stop before the first thing in its way, or before where
    // it is going, and slower the more it still has to turn.
    const GroundProbe::Look far = f.probe.Along(here, Flat(heading), feet, SpeedLook);
    const float room = std::fmin(far.way == GroundProbe::Way::Clear ? SpeedLook : far.distance, slowBy);
    float wanted = std::sqrt(2 * Braking * std::fmax(0.0f, room - StopMargin)) + MinimumSpeed;
    wanted = std::fmin(wanted, u.stats->maxSpeed) * std::cos(Radians(off));
    if (look.Jumpable()) {
        jumpAhead = true;
        // A jump lasts over a second, so a running one flies far: take it at the pace that
        // comes down a little way past the far side.
        const float flight = look.landing - look.distance + LandInto;
        const float jumpSpeed = std::fmax(MinJumpSpeed, std::fmin(MaxJumpSpeed, flight / AirTime));
        wanted = std::fmin(wanted, jumpSpeed);
        const float s = ForwardSpeed(f);
        const float takeOff = look.way == GroundProbe::Way::Gap ? GapTakeOff : WallTakeOff;
        // Not while sliding sideways: the jump would carry the slide over the water.
        const float drift = Drift(f);
        if (look.distance <= takeOff && off <= TakeOffFacing && s >= jumpSpeed * 0.6f && drift <= MaxTakeOffDrift) {
            airSpeed = jumpSpeed;
            u.Jump();
            Drive(f, airSpeed);
            return;
        }
        if (look.distance <= takeOff && drift > MaxTakeOffDrift) {
            // At the brink and sliding: stop the slide first, under the edge guard, then run
            // up again.
            jumpAhead = false;
            wanted = 0;
        }
    }
    const GroundProbe::Look ahead = f.probe.Along(here, f.transform.forward(), feet, BrakeDistance);
    if (ahead.Blocked() || (ahead.Jumpable() && !look.Jumpable())) wanted = 0;
    // A crate or a barrel in the way breaks.
    if (ahead.prop && ahead.distance <= PilotFrame::StrikeReach) f.Strike();
    Drive(f, wanted);
}

void PilotWalker::WatchProgress(const PilotFrame& f, float desiredYaw) {
    const double now = f.Now();
    const Vec3 here = f.transform.position();
    if (!wantedMove) {
        watchedMove = false;
        stillChecks = 0;
        return;
    }
    if (!watchedMove) {
        watchedMove = true;
        watchFrom = here;
        watchSince = now;
        return;
    }
    if (now - watchSince < CheckInterval) return;
    stillChecks = FlatDistance(here, watchFrom) < StillDistance ? stillChecks + 1 : 0;
    watchFrom = here;
    watchSince = now;
    if (stillChecks < StillChecks) return;
    // Held off the ground without falling: lodged in a prop, which breaks.
    if (!f.unit.stats->onGround) f.Strike();
    // Getting nowhere: step off to one side for a moment, the other side next time. No jump:
    // what holds the unit is often the low wall at a ledge's rim, and on top of it the next
    // step may be into the void.
    stillChecks = 0;
    detourYaw = desiredYaw + 90.0f * static_cast<float>(side);
    side = -side;
    detourUntil = now + DetourTime;
}

}  // namespace pa::game
