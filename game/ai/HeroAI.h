#pragma once

#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace pa {
class Collider;
}

namespace pa::game {

class Breakable;
class DamageReceptor;
class UnitController;

// The controller of every unit the player does not steer. It perceives with one sphere query,
// walks straight at what it found (there is no path finding), strikes when near, patrols its
// waypoints otherwise, and frees a unit that keeps trying to move without getting anywhere by
// running it off towards a random heading for a while.
//
// It only ever drives the unit through UnitController's commands, except for the heading of
// the unstick turn, which it writes into the transform itself.
class HeroAI : public Component {
public:
    Ref<UnitController> mainController;  // required
    float sight = 10;
    float attackRange = 3;
    float skillRange = 10;
    // Seconds of being stuck before the unstick turn, and of free movement that ends it.
    float patience = 2;
    float turnSpeed = 5;
    // Must not hold the layer of the unit's own colliders: the search does not skip the unit.
    LayerMask targetLayers;
    Ref<SceneObject> target;
    LayerMask friendLayers;  // kept for the editor; nothing reads it
    std::vector<Ref<SceneObject>> moveTargets;
    bool permanentMoveTarget = false;
    float delayedActiveTime = 0;
    bool willChase = true;
    bool willAttack = true;
    // Off by default: the search takes the first thing it finds. On (a player's lock), a foe
    // within `foeFirstWithin` comes first, then the nearest thing the camera shows, then the
    // nearest of the rest; and while it holds a prop it keeps looking for a foe that near.
    bool preferNearestFoe = false;
    float foeFirstWithin = 6;

    // Working state, for the tests' and the HUD's eyes.
    int MoveTargetCounter() const { return moveTargetCounter; }
    float PatienceCounter() const { return patienceCounter; }
    bool Obstacled() const { return obstacled; }
    bool MoveMode() const { return moveMode; }
    float RandomRotation() const { return randomRotation; }
    bool IsActive() const { return isActive; }
    bool IsSkilling() const { return isSkilling; }

    static void Describe(TypeBuilder<HeroAI>& t);
    void OnStart() override;
    void OnUpdate() override;

private:
    void LateStart();
    void Activate();
    void PatienceChecker();
    void DoneSkilling();

    void FindTarget();
    void FindPreferredTarget();
    void FollowPath();
    void MoveToTarget(SceneObject& t);
    void AttackTarget();
    void CheckTarget();
    void FindRandomWay();

    // What a collider found by the search stands for: a live unit or an unbroken prop.
    static SceneObject* Candidate(const Collider& c);
    float DistanceTo(const SceneObject& other) const;

    int moveTargetCounter = 0;
    float patienceCounter = 0;
    Vec3 lastPosition{0};
    bool obstacled = false;
    bool moveMode = false;
    float randomRotation = 0;
    Ref<DamageReceptor> receptor;
    // What the target is, a unit or a prop, looked up once per target: the lookup walks the
    // target's components, and the check runs every frame.
    Ref<SceneObject> targetSeen;
    Ref<UnitController> targetUnit;
    Ref<Breakable> targetProp;
    bool isActive = false;
    bool isSkilling = false;
    float foeLookout = 0;  // seconds to the next look for a foe while holding a prop
};

}  // namespace pa::game
