#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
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
// It drives the unit only through the commands a player's controls use, strikes through the
// player's controls when it has them (so the HUD's buttons show their refills), and draws no
// random numbers: the same level and seed play the same way.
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
    SceneObject* NearestEnemy(const Vec3& around, float radius) const;
    bool Reachable(const SceneObject& other) const;
    float SurfaceDistance(const SceneObject& other) const;

    void Engage(SceneObject& target, const GroundProbe& probe);
    void UseSkill(float surface, float aim, const GroundProbe& probe);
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
};

}  // namespace pa::game
