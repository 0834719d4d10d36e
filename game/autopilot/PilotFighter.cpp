#include "game/autopilot/PilotFighter.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/autopilot/GroundProbe.h"
#include "game/autopilot/PilotFrame.h"
#include "game/autopilot/PilotGeometry.h"
#include "game/autopilot/PilotWalker.h"
#include "game/autopilot/SkillReach.h"
#include "game/skills/Skill.h"
#include "game/units/UnitController.h"
#include "game/units/UnitStats.h"

namespace pa::game {

using namespace pilot;

namespace {
// A strike lands on a foe within this angle of the facing.
constexpr float StrikeFacing = 35;
// Close enough to strike without walking on into the target.
constexpr float StandOff = 0.9f;
// The pace at which the unit leans into a foe it is striking.
constexpr float PressSpeed = 3;
// Out of strike reach for longer than this, a foe coming into reach is a new chance, seen
// only after a reaction.
constexpr float TouchLost = 0.75f;
}  // namespace

void PilotFighter::Prepare(const PilotFrame& f) {
    const double now = f.Now();
    Random& random = f.world.random();
    if (!planned) {
        planned = true;
        strikePlan = AutopilotSlips::NextStrike(*f.settings.slips, random);
        skillPlan = AutopilotSlips::NextSkill(*f.settings.slips, random);
    }
    if (now >= aimUntil) {
        aimError = AutopilotSlips::AimError(*f.settings.slips, random);
        aimUntil = now + AutopilotSlips::AimHold(*f.settings.slips, random);
    }
    if (!f.unit.stats->attackReady) readySince = -1;
    else if (readySince < 0) readySince = now;
}

float PilotFighter::SurfaceDistance(const PilotFrame& f, const SceneObject& other) const {
    const Vec3 chest = f.transform.position() + Vec3(0, 1, 0);
    float best = -1;
    for (const Collider* c : other.GetComponentsInChildren<Collider>()) {
        if (c->isTrigger || !c->IsActiveAndEnabled()) continue;
        const float d = FlatDistance(c->ClosestPointOnBounds(chest), chest);
        if (best < 0 || d < best) best = d;
    }
    return best < 0 ? FlatDistance(other.transform().position(), chest) : best;
}

void PilotFighter::Engage(const PilotFrame& f, SceneObject& target, PilotWalker& walker) {
    const Vec3 here = f.transform.position();
    const Vec3 to = target.transform().position() - here;
    const float surface = SurfaceDistance(f, target);
    const float aim = std::abs(Wrap(YawOf(to) - f.Yaw()));
    UseSkill(f, surface, aim, walker.FeetY(f));
    StrikeInTime(f, surface, aim);
    // Face to face with the foe the aim is a few degrees off, but for a skill shot, which is
    // lined up with care. On the way there it walks exactly: the ground may ask for care.
    const float error = SkillInRange(f, surface) ? 0 : aimError;
    // Blows knock the foe back, so the unit keeps walking into it as a player holds the stick
    // forward; it only slows down for the ground ahead, never for the foe.
    if (surface > StandOff) {
        walker.Travel(f, target.transform().position(), 0, PilotWalker::SpeedLook);
        if (surface < f.settings.threatRadius) walker.StandStill();
    } else {
        walker.TurnTowards(f, YawOf(to) + error);
        walker.Press(f, here, PressSpeed);
    }
}

bool PilotFighter::SkillInRange(const PilotFrame& f, float surface) const {
    const Skill* skill = f.unit.attachedSkill.get();
    if (!skill || !skill->isReady || !f.settings.skillTaught) return false;
    const SkillReach reach = SkillReach::Of(*skill);
    return surface >= reach.minDistance && surface <= reach.maxDistance * skillPlan.stretch;
}

void PilotFighter::UseSkill(const PilotFrame& f, float surface, float aim, float feetY) {
    const Skill* skill = f.unit.attachedSkill.get();
    bool open = SkillInRange(f, surface);
    if (open) {
        const SkillReach reach = SkillReach::Of(*skill);
        open = aim <= reach.facing;
        // A lunge or a pull ends somewhere ahead: all of that way must be floor. No slip
        // overrides this: a player sees the edge.
        if (open && reach.movesUser)
            open = f.probe.Along(f.transform.position(), f.transform.forward(), feetY, reach.carry).way ==
                   GroundProbe::Way::Clear;
    }
    const double now = f.Now();
    if (!open) {
        skillOpenSince = -1;
        return;
    }
    if (skillOpenSince < 0) skillOpenSince = now;
    if (now - skillOpenSince < skillPlan.delay) return;
    skillOpenSince = -1;
    skillPlan = AutopilotSlips::NextSkill(*f.settings.slips, f.world.random());
    f.Skill();
}

void PilotFighter::StrikeInTime(const PilotFrame& f, float surface, float aim) {
    const double now = f.Now();
    if (surface > PilotFrame::StrikeReach + strikePlan.extraReach || aim > StrikeFacing) {
        // A foe knocked back and coming on again is the same fight: the player is ready for
        // it. One that was out of reach for a while is a new chance.
        if (now - lastInReach > TouchLost) strikeOpenSince = -1;
        return;
    }
    lastInReach = now;
    if (strikeOpenSince < 0) {
        strikeOpenSince = now;
        strikeReaction = AutopilotSlips::Reaction(*f.settings.slips, f.world.random());
    }
    if (now - strikeOpenSince < strikeReaction) return;
    if (readySince < 0 || now - readySince < strikePlan.rhythm) return;
    f.Strike();
    strikePlan = AutopilotSlips::NextStrike(*f.settings.slips, f.world.random());
}

}  // namespace pa::game
