#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/autopilot/Errand.h"
#include "game/autopilot/PilotFighter.h"
#include "game/autopilot/PilotLookout.h"
#include "game/autopilot/PilotWalker.h"

namespace pa::game {

class GameLord;
class GameObjective;
class PlayerControl;
class UnitController;

// Plays the player's unit when the game plays itself (`--autoplay`). It reads the level's
// running objective (walk into the next goal zone, destroy what is listed, wear down the boss,
// hold out near what must be protected), fights what comes close, and walks without path
// finding: before each step it probes the ground ahead and takes the heading nearest the
// destination that has floor under it, no killer water and no wall, jumping low walls and
// short gaps and stepping aside when it stops getting anywhere.
//
// It drives the unit only through the commands a player's controls use, and strikes through
// the player's controls when it has them (so the HUD's buttons show their refills). It plays
// as a decent human would, not perfectly (AutopilotSlips): it reacts a moment late to a new
// foe or a foe coming into reach, strikes in a human rhythm, now and then late or too soon,
// is a few degrees off in its aim, and sometimes mis-times its skill. Those slips are drawn
// from the world's random source, so the seed changes the game and the same level and seed
// play the same way.
//
// This component reads the errand and hands each frame to its parts: PilotLookout chooses
// the foe, PilotFighter fights it, PilotWalker walks.
class Autopilot : public Component {
public:
    Ref<UnitController> unit;       // required
    Ref<PlayerControl> controls;    // optional
    Ref<GameObjective> objective;   // optional; the director's running objective otherwise
    // Enemies nearer than this are fought whatever the objective; a protected object's
    // attackers within guardRadius of it are fought; with nothing to protect, a hold hunts
    // within huntRadius.
    float threatRadius = 3.5f;
    float guardRadius = 10;
    float huntRadius = 25;
    float turnRate = 540;  // degrees per second
    // Plays as a player on their first levels would (SlipProfile::NewPlayer): slower to react,
    // less exact, steering by a stick, and no skill before a hint has shown it.
    bool newPlayer = false;

    // Working state, for the tests' eyes.
    const Errand& CurrentErrand() const { return errand; }
    SceneObject* Foe() const { return lookout.Foe(); }

    static void Describe(TypeBuilder<Autopilot>& t);
    void OnUpdate() override;

private:
    bool MayPlay();
    GameObjective* RunningObjective();
    bool SkillTaught();

    Ref<GameLord> lord;
    bool lordSought = false;
    bool skillShown = false;
    Errand errand;
    PilotLookout lookout;
    PilotFighter fighter;
    PilotWalker walker;
};

}  // namespace pa::game
