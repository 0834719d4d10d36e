#include "game/player/Autopilot.h"

#include <cmath>
#include <iterator>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/level/GameLord.h"
#include "game/menus/UniversalFunction.h"
#include "game/player/PlayerControl.h"
#include "game/player/SkillReach.h"
#include "game/skills/Skill.h"
#include "game/units/DamageReceptor.h"
#include "game/units/UnitController.h"
#include "game/units/UnitStats.h"

namespace pa::game {

namespace {
// The director shows the controls in its fourth phase; a player cannot act before that.
constexpr int ControlsPhase = 4;
// A strike lands on what is this near (centre to the target's nearest surface) and in front.
constexpr float StrikeReach = 1.45f;
constexpr float StrikeFacing = 35;
// Close enough to strike without walking on into the target.
constexpr float StandOff = 0.9f;
// The pace at which the unit leans into a foe it is striking.
constexpr float PressSpeed = 3;
// Enemies higher or lower than this stand where no strike reaches (on a pillar, say).
constexpr float ReachableHeight = 1.0f;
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
// Pace: what the unit can shed walking backwards (m/s²), how far ahead that is judged, the
// margin kept, the slowest walk, and the band of speeds over the wanted one that coast.
constexpr float Braking = 8;
constexpr float SpeedLook = 6;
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
// Out of strike reach for longer than this, a foe coming into reach is a new chance, seen
// only after a reaction.
constexpr float TouchLost = 0.75f;

constexpr float Degrees(float radians) { return radians * 57.2957795f; }
constexpr float Radians(float degrees) { return degrees / 57.2957795f; }

float Wrap(float degrees) {
    degrees = std::fmod(degrees + 180, 360);
    if (degrees < 0) degrees += 360;
    return degrees - 180;
}

float YawOf(const Vec3& v) { return Degrees(std::atan2(v.x, v.z)); }

float FlatDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

const UnitController* LiveUnit(const Collider& c) {
    const UnitController* u = c.object().GetComponentInParent<UnitController>();
    return u && !u->IsDead() ? u : nullptr;
}
}  // namespace

void Autopilot::Describe(TypeBuilder<Autopilot>& t) {
    t.Field("unit", &Autopilot::unit);
    t.Field("controls", &Autopilot::controls);
    t.Field("objective", &Autopilot::objective);
    t.Field("threatRadius", &Autopilot::threatRadius);
    t.Field("guardRadius", &Autopilot::guardRadius);
    t.Field("huntRadius", &Autopilot::huntRadius);
    t.Field("turnRate", &Autopilot::turnRate);
}

float Autopilot::Yaw() const { return YawOf(transform().forward()); }

Vec3 Autopilot::Flat(float yaw) const { return Vec3(std::sin(Radians(yaw)), 0, std::cos(Radians(yaw))); }

float Autopilot::FeetY() const { return groundKnown ? groundY : transform().position().y; }

bool Autopilot::MayPlay() {
    if (!lordSought) {
        lordSought = true;
        const std::vector<GameLord*> lords = world().FindActive<GameLord>();
        if (!lords.empty()) lord = lords.front();
    }
    if (lord.IsDestroyed()) return false;
    return !lord || (lord->Phases() >= ControlsPhase && !lord->IsFinished());
}

GameObjective* Autopilot::RunningObjective() {
    if (objective) return objective.get();
    return lord ? lord->Objective() : nullptr;
}

void Autopilot::OnUpdate() {
    UnitController* u = unit.get();
    if (!u || u->IsDead() || !u->stats || UniversalFunction::isPaused || !MayPlay()) return;
    PhysicsWorld* physics = world().Service<PhysicsWorld>();
    if (!physics) return;
    const GroundProbe probe(*physics);

    // The probes measure from the last floor stood on, so a jump does not lift them.
    // Off the ground it holds the pace it left with, unless it jumped and set a pace for that.
    if (u->stats->onGround) {
        groundY = transform().position().y;
        groundKnown = true;
        airSpeed = std::fmax(0.0f, ForwardSpeed());
    }
    const Vec3 here = transform().position();
    const double now = world().time().time;
    Random& random = world().random();
    if (!planned) {
        planned = true;
        strikePlan = AutopilotSlips::NextStrike(random);
        skillPlan = AutopilotSlips::NextSkill(random);
    }
    if (now >= aimUntil) {
        aimError = AutopilotSlips::AimError(random);
        aimUntil = now + AutopilotSlips::AimHold(random);
    }
    if (!u->stats->attackReady) readySince = -1;
    else if (readySince < 0) readySince = now;
    if (GameObjective* running = RunningObjective()) {
        errand = Errand::Read(*running, here, errand.target.get());
    } else {
        errand = Errand{};
        errand.kind = Errand::Kind::Hold;
    }

    wantedMove = false;
    Notice(ChooseFoe());
    if (foe) {
        Engage(*foe, probe);
    } else if (errand.kind == Errand::Kind::Reach && errand.target) {
        Travel(errand.target->transform().position(), 0, SpeedLook, probe);
    } else if (errand.kind == Errand::Kind::Hold && errand.guarded) {
        const float keep = guardRadius * 0.3f;
        Travel(errand.guarded->transform().position(), keep,
               FlatDistance(errand.guarded->transform().position(), here) - keep, probe);
    }
    const Vec3 toward = errand.target ? errand.target->transform().position() - here : transform().forward();
    WatchProgress(YawOf(toward));
}

bool Autopilot::Reachable(const SceneObject& other) const {
    return std::abs(other.transform().position().y - FeetY()) <= ReachableHeight;
}

SceneObject* Autopilot::NearestEnemy(const Vec3& around, float radius) const {
    const UnitController* self = unit.get();
    PhysicsWorld* physics = world().Service<PhysicsWorld>();
    if (!physics || !self->stats) return nullptr;
    SceneObject* nearest = nullptr;
    float best = 0;
    const Vec3 here = transform().position();
    for (Collider* c : physics->OverlapSphere(around, radius, self->stats->targetLayers, QueryTriggers::Ignore)) {
        const UnitController* other = LiveUnit(*c);
        if (!other || other == self || !Reachable(other->object())) continue;
        const float d = FlatDistance(other->transform().position(), here);
        if (!nearest || d < best) {
            nearest = &other->object();
            best = d;
        }
    }
    return nearest;
}

SceneObject* Autopilot::ChooseFoe() const {
    const Vec3 here = transform().position();
    SceneObject* threat = NearestEnemy(here, threatRadius);
    switch (errand.kind) {
    case Errand::Kind::Destroy: {
        SceneObject* target = errand.target.get();
        if (!target) return threat;
        // Whoever is already hitting the pilot goes down first, unless the target is as near.
        if (threat && FlatDistance(threat->transform().position(), here) <
                          FlatDistance(target->transform().position(), here))
            return threat;
        return target;
    }
    case Errand::Kind::Hold:
        if (threat) return threat;
        if (errand.guarded) return NearestEnemy(errand.guarded->transform().position(), guardRadius);
        return NearestEnemy(here, huntRadius);
    default:
        return threat;
    }
}

bool Autopilot::Standing(const SceneObject& other) const {
    const DamageReceptor* receptor = other.GetComponentInParent<DamageReceptor>();
    return !receptor || !receptor->isDead;
}

void Autopilot::Notice(SceneObject* chosen) {
    const double now = world().time().time;
    if (foe && !Standing(*foe)) foe = nullptr;
    // A choice that flickers back to the foe already fought does not restart the reaction to
    // the one about to be turned to.
    if (chosen != foe.get() && chosen != noticed.get()) {
        noticed = chosen;
        noticeAt = now + AutopilotSlips::Reaction(world().random());
    }
    if (noticed.get() != foe.get() && now >= noticeAt) foe = noticed;
    if (foe && !Standing(*foe)) foe = nullptr;
}

float Autopilot::SurfaceDistance(const SceneObject& other) const {
    const Vec3 chest = transform().position() + Vec3(0, 1, 0);
    float best = -1;
    for (const Collider* c : other.GetComponentsInChildren<Collider>()) {
        if (c->isTrigger || !c->IsActiveAndEnabled()) continue;
        const float d = FlatDistance(c->ClosestPointOnBounds(chest), chest);
        if (best < 0 || d < best) best = d;
    }
    return best < 0 ? FlatDistance(other.transform().position(), chest) : best;
}

void Autopilot::Engage(SceneObject& target, const GroundProbe& probe) {
    const Vec3 here = transform().position();
    const Vec3 to = target.transform().position() - here;
    const float surface = SurfaceDistance(target);
    const float aim = std::abs(Wrap(YawOf(to) - Yaw()));
    UseSkill(surface, aim, probe);
    StrikeInTime(surface, aim);
    // Face to face with the foe the aim is a few degrees off, but for a skill shot, which is
    // lined up with care. On the way there it walks exactly: the ground may ask for care.
    const float error = SkillInRange(surface) ? 0 : aimError;
    // Blows knock the foe back, so the unit keeps walking into it as a player holds the stick
    // forward; it only slows down for the ground ahead, never for the foe.
    if (surface > StandOff) {
        Travel(target.transform().position(), 0, SpeedLook, probe);
        // Knocked back and coming on again is a fight, not being stuck.
        if (surface < threatRadius) wantedMove = false;
    } else {
        TurnTowards(YawOf(to) + error);
        const GroundProbe::Look ahead = probe.Along(here, transform().forward(), FeetY(), BrakeDistance);
        Drive(ahead.Blocked() ? 0 : PressSpeed);
    }
}

bool Autopilot::SkillInRange(float surface) const {
    const Skill* skill = unit->attachedSkill.get();
    if (!skill || !skill->isReady) return false;
    const SkillReach reach = SkillReach::Of(*skill);
    return surface >= reach.minDistance && surface <= reach.maxDistance * skillPlan.stretch;
}

void Autopilot::UseSkill(float surface, float aim, const GroundProbe& probe) {
    UnitController* u = unit.get();
    const Skill* skill = u->attachedSkill.get();
    bool open = SkillInRange(surface);
    if (open) {
        const SkillReach reach = SkillReach::Of(*skill);
        open = aim <= reach.facing;
        // A lunge or a pull ends somewhere ahead: all of that way must be floor. No slip
        // overrides this: a player sees the edge.
        if (open && reach.movesUser)
            open = probe.Along(transform().position(), transform().forward(), FeetY(), reach.carry).way ==
                   GroundProbe::Way::Clear;
    }
    const double now = world().time().time;
    if (!open) {
        skillOpenSince = -1;
        return;
    }
    if (skillOpenSince < 0) skillOpenSince = now;
    if (now - skillOpenSince < skillPlan.delay) return;
    skillOpenSince = -1;
    skillPlan = AutopilotSlips::NextSkill(world().random());
    if (controls && controls->unitControl.get() == u) controls->Skill();
    else u->Skill();
}

void Autopilot::StrikeInTime(float surface, float aim) {
    const double now = world().time().time;
    if (surface > StrikeReach + strikePlan.extraReach || aim > StrikeFacing) {
        // A foe knocked back and coming on again is the same fight: the player is ready for
        // it. One that was out of reach for a while is a new chance.
        if (now - lastInReach > TouchLost) strikeOpenSince = -1;
        return;
    }
    lastInReach = now;
    if (strikeOpenSince < 0) {
        strikeOpenSince = now;
        strikeReaction = AutopilotSlips::Reaction(world().random());
    }
    if (now - strikeOpenSince < strikeReaction) return;
    if (readySince < 0 || now - readySince < strikePlan.rhythm) return;
    Strike();
    strikePlan = AutopilotSlips::NextStrike(world().random());
}

void Autopilot::Strike() {
    UnitController* u = unit.get();
    if (!u->stats->attackReady) return;
    if (controls && controls->unitControl.get() == u) controls->Attack();
    else u->Attack();
}

void Autopilot::TurnTowards(float yaw) {
    const float diff = Wrap(yaw - Yaw());
    const float most = turnRate * world().time().deltaTime;
    unit->Turn(std::fmax(-most, std::fmin(most, diff)));
}

float Autopilot::ChooseHeading(float desiredYaw, float need, const GroundProbe& probe, GroundProbe::Look& look) {
    const Vec3 here = transform().position();
    const float feet = FeetY();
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
                if (pass != 1) l = probe.Along(here, Flat(yaw), feet, need);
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

float Autopilot::ForwardSpeed() const {
    const UnitController* u = unit.get();
    return u->body ? glm::dot(u->body->velocity(), transform().forward()) : 0;
}

void Autopilot::Drive(float wanted) {
    // There is no brake but walking backwards, and the unit's own cap counts |vx| + |vz|: so
    // push while slower than wanted, pull back when well over it, and coast in between.
    UnitController* u = unit.get();
    const float s = ForwardSpeed();
    if (s > wanted + CoastBand) u->Move(-1, FullSpeed);
    else if (s < wanted) u->Move(1, FullSpeed);
    else if (wanted > 0) u->Move(1, 0);
}

void Autopilot::Travel(const Vec3& destination, float stopDistance, float slowBy, const GroundProbe& probe) {
    UnitController* u = unit.get();
    const Vec3 here = transform().position();
    const float distance = FlatDistance(destination, here);
    if (distance <= stopDistance) {
        Drive(0);
        return;
    }
    wantedMove = true;
    if (!u->stats->onGround) {
        // In the air the heading and the speed were settled at take-off: hold them.
        Drive(airSpeed);
        return;
    }
    const float feet = FeetY();
    const float desired = YawOf(destination - here);
    const float need = std::fmax(GroundProbe::Step, std::fmin(distance - stopDistance, LookAhead));
    GroundProbe::Look look;
    float heading = desired;
    if (world().time().time < detourUntil) {
        heading = detourYaw;
        look = probe.Along(here, Flat(heading), feet, need);
        if (look.Blocked()) detourUntil = -1;
    }
    if (world().time().time >= detourUntil) heading = ChooseHeading(desired, need, probe, look);

    TurnTowards(heading);
    const float off = std::abs(Wrap(heading - Yaw()));
    if (off > WalkFacing) {
        Drive(0);
        return;
    }
    // As fast as the unit could still stop before the first thing in its way, or before where
    // it is going, and slower the more it still has to turn.
    const GroundProbe::Look far = probe.Along(here, Flat(heading), feet, SpeedLook);
    const float room = std::fmin(far.way == GroundProbe::Way::Clear ? SpeedLook : far.distance, slowBy);
    float wanted = std::sqrt(2 * Braking * std::fmax(0.0f, room - StopMargin)) + MinimumSpeed;
    wanted = std::fmin(wanted, u->stats->maxSpeed) * std::cos(Radians(off));
    if (look.Jumpable()) {
        // A jump lasts over a second, so a running one flies far: take it at the pace that
        // comes down a little way past the far side.
        const float flight = look.landing - look.distance + LandInto;
        const float jumpSpeed = std::fmax(MinJumpSpeed, std::fmin(MaxJumpSpeed, flight / AirTime));
        wanted = std::fmin(wanted, jumpSpeed);
        const float s = ForwardSpeed();
        const float takeOff = look.way == GroundProbe::Way::Gap ? GapTakeOff : WallTakeOff;
        if (look.distance <= takeOff && off <= TakeOffFacing && s >= jumpSpeed * 0.6f) {
            airSpeed = jumpSpeed;
            u->Jump();
            Drive(airSpeed);
            return;
        }
    }
    const GroundProbe::Look ahead = probe.Along(here, transform().forward(), feet, BrakeDistance);
    if (ahead.Blocked() || (ahead.Jumpable() && !look.Jumpable())) wanted = 0;
    // A crate or a barrel in the way breaks.
    if (ahead.prop && ahead.distance <= StrikeReach) Strike();
    Drive(wanted);
}

void Autopilot::WatchProgress(float desiredYaw) {
    const double now = world().time().time;
    const Vec3 here = transform().position();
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
    if (!unit->stats->onGround) Strike();
    // Getting nowhere: step off to one side for a moment, the other side next time. No jump:
    // what holds the unit is often the low wall at a ledge's rim, and on top of it the next
    // step may be into the void.
    stillChecks = 0;
    detourYaw = desiredYaw + 90.0f * static_cast<float>(side);
    side = -side;
    detourUntil = now + DetourTime;
}

PA_REGISTER_COMPONENT(Autopilot)

}  // namespace pa::game
