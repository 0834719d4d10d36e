/*
 * Assembles the projectile and hook templates and the ready-wired skills that the skill tests
 * share. Templates are put together in callbacks passed to CombatArena::MakeTemplate, with one
 * common routine adding the flying body and its two colliders. The functions that add a skill put
 * the component on the unit's root, give it a spawn point and a template, and link skill and
 * controller to each other. Each of them overwrites the controller's attached skill, so the one
 * added last is the one the unit uses.
 */
#include "SkillRigs.h"

#include "engine/render/LineRenderer.h"

namespace pa::test {

using namespace pa::game;

namespace {
// P must have trig and col references to colliders, as Ballistic and Hook do. The layer is set on
// both objects so that neither collider meets another projectile.
template <class P>
void BuildFlyingPart(ObjectTree& tree, SceneObject& root, P& projectile, float triggerRadius) {
    root.SetLayer(ProjectileLayer);
    auto* body = root.AddComponent<RigidBody>();
    body->useGravity = false;
    auto* trig = root.AddComponent<SphereCollider>();
    trig->isTrigger = true;
    trig->radius = triggerRadius;
    // Starts closed: the timeline test takes the first moment it sees this trigger enabled as the
    // opening of the hit window, so an open one would read as opening at launch.
    trig->SetEnabled(false);
    SceneObject& solid = tree.Create("Solid", &root);
    solid.SetLayer(ProjectileLayer);
    auto* col = solid.AddComponent<SphereCollider>();
    col->radius = 0.1f;
    projectile.trig = Ref<Collider>(trig);
    projectile.col = Ref<Collider>(col);
}
}  // namespace

TemplateRef ProjectileTemplate(float triggerRadius) {
    return CombatArena::MakeTemplate("Bomb", [triggerRadius](ObjectTree& tree, SceneObject& root) {
        auto* b = root.AddComponent<Ballistic>();
        BuildFlyingPart(tree, root, *b, triggerRadius);
    });
}

TemplateRef HookVisualTemplate() {
    return CombatArena::MakeTemplate("HookHead", [](ObjectTree&, SceneObject& root) {
        auto* rope = root.AddComponent<LineRenderer>();
        auto* visual = root.AddComponent<HookVisual>();
        visual->rope = Ref<LineRenderer>(rope);
        visual->trigger = "eat";
    });
}

TemplateRef HookTemplate(bool canEat, float triggerRadius) {
    // Built once, outside the callback, which then only hands the finished template to the hook.
    TemplateRef visual = HookVisualTemplate();
    return CombatArena::MakeTemplate("Hook", [=](ObjectTree& tree, SceneObject& root) {
        auto* h = root.AddComponent<Hook>();
        BuildFlyingPart(tree, root, *h, triggerRadius);
        h->canEat = canEat;
        h->hookVisualModel = visual;
    });
}

Transform& AddSpawn(CombatArena& arena, UnitRig& unit, const Vec3& local) {
    // As a child of the root with a local position, the spawn turns with the unit: the default (0,
    // 1, 1) on a unit at the origin with yaw 90 lies at (1, 1, 0).
    SceneObject& spawn = arena.world.CreateObject("Spawn", unit.root);
    spawn.transform().SetLocalPosition(local);
    return spawn.transform();
}

ThrowSkill& AddThrowSkill(CombatArena& arena, UnitRig& unit) {
    auto* s = unit.root->AddComponent<ThrowSkill>();
    s->ballisticSpawn = Ref<Transform>(AddSpawn(arena, unit));
    s->ballisticModel = ProjectileTemplate();
    s->unitControl = Ref<UnitController>(unit.controller);
    unit.controller->attachedSkill = Ref<Skill>(s);
    return *s;
}

RocketSkill& AddRocketSkill(CombatArena& arena, UnitRig& unit) {
    auto* s = unit.root->AddComponent<RocketSkill>();
    s->rocketSpawn = Ref<Transform>(AddSpawn(arena, unit));
    s->rocketModel = ProjectileTemplate();
    s->unitControl = Ref<UnitController>(unit.controller);
    unit.controller->attachedSkill = Ref<Skill>(s);
    return *s;
}

HookSkill& AddHookSkill(CombatArena& arena, UnitRig& unit, bool canEat) {
    auto* s = unit.root->AddComponent<HookSkill>();
    s->hookSpawn = Ref<Transform>(AddSpawn(arena, unit));
    s->hookModel = HookTemplate(canEat);
    s->unitControl = Ref<UnitController>(unit.controller);
    unit.controller->attachedSkill = Ref<Skill>(s);
    return *s;
}

}  // namespace pa::test
