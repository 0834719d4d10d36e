#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace pa {
class Animator;
class RigidBody;
class Transform;
}  // namespace pa

namespace pa::game {

class AimAssist;
class Hitter;
class Skill;
class UnitSoundController;
class UnitStats;

// The one command surface of a unit: the player's controls and the enemy AI drive a unit only
// through these commands, and a dead unit refuses them all. Movement is force-driven and
// command-refreshed: a move command records a wish that lapses 0.1 s later unless repeated.
class UnitController : public Component {
public:
    Ref<RigidBody> body;
    Ref<Animator> anim;
    Ref<Hitter> hitter;
    Ref<UnitStats> stats;
    Ref<UnitSoundController> sounds;  // optional
    Ref<game::Skill> attachedSkill;   // optional; spelled out beside the Skill command
    Ref<AimAssist> aimAssist;         // optional; without it a blow goes straight ahead

    // The callers pass a direction of -1, 0 or 1 and carry the strength in the percentage.
    void Move(float direction, float maxSpeedPercentage);
    void MoveTwoAxis(float forwardDirection, float sideDirection, float maxSpeedPercentage);
    // Degrees about the unit's own vertical axis; positive turns right seen from above.
    void Turn(float rotation);
    // Turns towards `target` on the horizontal plane by a fraction of delta time × smooth.
    void TurnFace(const Transform* target, float smooth);
    void Jump();
    bool Attack();
    bool Skill();
    void Dead();

    bool IsDead() const;

    static void Describe(TypeBuilder<UnitController>& t);
    void OnUpdate() override;

private:
    void SetWish(float forwardDirection, float sideDirection, float maxSpeedPercentage);
    void CooldownAttack();
    void ResetMovement();
};

}  // namespace pa::game
