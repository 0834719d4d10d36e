#pragma once

#include "engine/core/ObjectTree.h"
#include "engine/core/Ref.h"
#include "game/skills/Skill.h"

namespace pa::game {

class UnitController;

// Throws one or more hooks on ropes 0.3 s after the use; extra hooks leave at random angles.
class HookSkill : public Skill {
public:
    float throwForce = 80;
    Ref<Transform> hookSpawn;  // launch point and the fixed end of every rope
    TemplateRef hookModel;     // carries a Hook, a rigid body and two colliders
    Ref<UnitController> unitControl;
    int hookNumber = 1;
    bool pullSelf = true;
    bool pullTarget = true;

    // Three independent draws in [-range, range]: x, then y, then z.
    Vec3 RandomForce(float range);

    static void Describe(TypeBuilder<HookSkill>& t);

protected:
    void CoreSkill() override;

private:
    void RealThrow();
};

}  // namespace pa::game
