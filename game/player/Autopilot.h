#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/player/AutopilotSlips.h"
#include "game/player/Errand.h"
#include "game/player/GroundProbe.h"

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

    // Working state, for the tests' eyes.
    const Errand& CurrentErrand() const { return errand; }
    SceneObject* Foe() const { return foe.get(); }

    static void Describe(TypeBuilder<Autopilot>& t);
    void OnUpdate() override;

private:
    bool MayPlay();
    GameObjective* RunningObjective();
    SceneObject* ChooseFoe() const;
    // Turns to `chosen` only once it has been the choice for a reaction time.
    void Notice(SceneObject* chosen);
    bool Standing(const SceneObject& other) const;
    SceneObject* NearestEnemy(const Vec3& around, float radius) const;
    bool Reachable(const SceneObject& other) const;
    float SurfaceDistance(const SceneObject& other) const;

    void Engage(SceneObject& target, const GroundProbe& probe);
    // Whether the skill is ready and the foe within its (perhaps mis-judged) distances.
    bool SkillInRange(float surface) const;
    void UseSkill(float surface, float aim, const GroundProbe& probe);
    // Strikes a foe in reach in a player's time: after a reaction once it comes into reach,
    // then to the rhythm of the strike button's refills.
    void StrikeInTime(float surface, float aim);
    void Strike();
    // Walks towards `destination` until within `stopDistance` of it, along the safest heading.
    // `slowBy` is how far on the unit should be at a standstill (it slows down towards it).
    void Travel(const Vec3& destination, float stopDistance, float slowBy, const GroundProbe& probe);
    // Walks at about `wanted` m/s along the facing.
    void Drive(float wanted);
    float ForwardSpeed() const;
    float ChooseHeading(float desiredYaw, float need, const GroundProbe& probe, GroundProbe::Look& look);
    void TurnTowards(float yaw);
    void WatchProgress(float desiredYaw);

    float Yaw() const;
    Vec3 Flat(float yaw) const;
    float FeetY() const;

    Ref<GameLord> lord;
    bool lordSought = false;
    Errand errand;
    Ref<SceneObject> foe;
    float groundY = 0;
    bool groundKnown = false;
    // Walking state: the side taken round the last obstacle, a sidestep under way, and the
    // progress check that starts one.
    int side = 1;
    float airSpeed = 0;
    float detourYaw = 0;
    double detourUntil = -1;
    bool wantedMove = false;
    bool watchedMove = false;
    Vec3 watchFrom{0};
    double watchSince = 0;
    int stillChecks = 0;
    // The slips: the foe about to be turned to and when, when a strike or skill chance
    // opened, when the strike button last refilled, the plans for the next strike and skill,
    // and the aim error held for now.
    Ref<SceneObject> noticed;
    double noticeAt = -1;
    double strikeOpenSince = -1;
    float strikeReaction = 0;
    double lastInReach = -10;
    double readySince = -1;
    double skillOpenSince = -1;
    bool planned = false;
    AutopilotSlips::Strike strikePlan;
    AutopilotSlips::Skill skillPlan;
    float aimError = 0;
    double aimUntil = -1;
};

}  // namespace pa::game
