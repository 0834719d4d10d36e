/*
 * Runs one pilot step per update: it checks that play is allowed, gathers the unit, controls,
 * ground probe and slip settings into one frame, and passes that frame to the walker, fighter and
 * lookout. The errand read from the objective outlives the step, because its target is fed into
 * the next reading. A foe outranks travel, and progress is watched last, after the step's commands
 * are given.
 */
#include "game/autopilot/Autopilot.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/autopilot/GroundProbe.h"
#include "game/autopilot/PilotFrame.h"
#include "game/autopilot/PilotGeometry.h"
#include "game/autopilot/AutopilotSlips.h"
#include "game/level/GameLord.h"
#include "game/player/FirstHints.h"
#include "game/player/PlayerControl.h"
#include "game/state/UniversalFunction.h"
#include "game/units/UnitController.h"
#include "game/units/UnitStats.h"

namespace pa::game {

using namespace pilot;

namespace {
// The director shows the controls in its fourth phase; a player cannot act before that.
constexpr int ControlsPhase = 4;
// The first hints: move, attack, then the skill.
constexpr int SkillHint = 2;
}  // namespace

void Autopilot::Describe(TypeBuilder<Autopilot>& t) {
    t.Field("unit", &Autopilot::unit);
    t.Field("controls", &Autopilot::controls);
    t.Field("objective", &Autopilot::objective);
    t.Field("threatRadius", &Autopilot::threatRadius);
    t.Field("guardRadius", &Autopilot::guardRadius);
    t.Field("huntRadius", &Autopilot::huntRadius);
    t.Field("turnRate", &Autopilot::turnRate);
    t.Field("newPlayer", &Autopilot::newPlayer);
}

// Latches once a hint at or past SkillHint is seen, so the answer stays true after the hints go
// inactive.
bool Autopilot::SkillTaught() {
    if (!newPlayer || skillShown) return true;
    for (const FirstHints* hints : world().FindActive<FirstHints>())
        if (hints->shownHint() >= SkillHint) skillShown = true;
    return skillShown;
}

// The search for the director happens once, even if it finds none. A level without one may be
// played at once, whereas a director that was found and later destroyed ends play.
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
    const PilotFrame f{world(), transform(), *u, controls.get(), probe, 
                       {threatRadius, guardRadius, huntRadius, turnRate,
                        newPlayer ? &SlipProfile::NewPlayer() : &SlipProfile::Decent(), SkillTaught(),
                        newPlayer && controls && controls->edgeGuard}};

    walker.Ground(f);
    const Vec3 here = transform().position();
    fighter.Prepare(f);
    if (GameObjective* running = RunningObjective()) {
        // The previous target goes back in so the choice holds steady: if it weighs 10, a rival at
        // 7 does not replace it, but one at 5 does (the bar is 10 * 0.6 = 6).
        errand = Errand::Read(*running, here, errand.target.get());
    } else {
        errand = Errand{};
        errand.kind = Errand::Kind::Hold;
    }

    walker.StandStill();
    lookout.Look(f, errand, walker.FeetY(f));
    if (SceneObject* foe = lookout.Foe()) {
        fighter.Engage(f, *foe, walker);
    } else if (errand.kind == Errand::Kind::Reach && errand.target) {
        walker.Travel(f, errand.target->transform().position(), 0, PilotWalker::SpeedLook);
    } else if (errand.kind == Errand::Kind::Hold && errand.guarded) {
        // With guardRadius 10, keep is 3; from 8 metres away the last argument is 5.
        const float keep = guardRadius * 0.3f;
        walker.Travel(f, errand.guarded->transform().position(), keep,
                      FlatDistance(errand.guarded->transform().position(), here) - keep);
    }
    // Without a target, as in a hold, the unit's own facing stands in.
    const Vec3 toward = errand.target ? errand.target->transform().position() - here : transform().forward();
    walker.WatchProgress(f, YawOf(toward));
}

PA_REGISTER_COMPONENT(Autopilot)

}  // namespace pa::game
