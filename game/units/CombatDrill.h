#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace pa::game {

class UnitController;

// Drives a unit on a fixed script for sandbox and demo scenes, where no AI or player steers it:
// it faces a target, walks towards it while farther than `keepDistance`, and attacks and uses
// its skill on repeating calls. Every action goes through the unit's commands, so a dead unit
// stops on its own.
class CombatDrill : public Component {
public:
    Ref<UnitController> unit;
    Ref<Transform> target;  // optional: faced and approached
    float turnSpeed = 10;   // fraction per second, as TurnFace takes it
    float keepDistance = 1.5f;
    float walkPercent = 40;
    float attackFirst = 1;
    float attackInterval = 0;  // 0: never attacks
    float skillFirst = 2;
    float skillInterval = 0;  // 0: never uses its skill

    static void Describe(TypeBuilder<CombatDrill>& t);
    void OnStart() override;
    void OnUpdate() override;

private:
    void DrillAttack();
    void DrillSkill();
};

}  // namespace pa::game
