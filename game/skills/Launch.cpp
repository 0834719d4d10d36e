/*
 * Turns a template into an armed, moving projectile for the throw and rocket skills: clone, hand
 * over the thrower, arm, push, then count the launch.
 */
#include "game/skills/Launch.h"

#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "game/skills/Ballistic.h"
#include "game/skills/Skill.h"
#include "game/units/Tally.h"
#include "game/units/UnitController.h"

namespace pa::game {

SceneObject* LaunchBallistic(Skill& skill, const Template& model, const Vec3& position,
                             UnitController& thrower, const Vec3& impulse) {
    // Checked before cloning, so a refused template leaves no clone behind.
    if (!model.tree.root() || !model.root().GetComponent<Ballistic>()) return nullptr;
    World& w = skill.world();
    SceneObject& root = skill.transform().root()->object();
    SceneObject& clone = w.Clone(model.root(), position, thrower.transform().rotation(), &root);
    Ballistic* ballistic = clone.GetComponent<Ballistic>();
    if (!ballistic) return &clone;
    ballistic->unitControl = Ref<UnitController>(thrower);
    // Both callers have already waited coreSkillStartTime before launching, and it is passed again
    // as the window's delay: with 1, launch at 1 s and opening at 2 s.
    ballistic->Activate(skill.skillPower, skill.skillForce, skill.coreSkillStartTime, skill.coreSkillDuration);
    if (RigidBody* body = clone.GetComponent<RigidBody>()) body->AddForce(impulse, ForceMode::Impulse);
    Tally(skill, "projectilesLaunched");
    return &clone;
}

}  // namespace pa::game
