#include "game/skills/HookSkill.h"

#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "game/skills/Hook.h"
#include "game/units/Tally.h"
#include "game/units/UnitController.h"

namespace pa::game {

namespace {
constexpr float ThrowDelay = 0.3f;
// Fixed arming of every hook: the window opens 0.1 s after the launch and lasts 1 s.
constexpr float HookWindowStart = 0.1f;
constexpr float HookWindowLength = 1;
// Extra hooks leave up to this many degrees off per axis, and a fifth of it in units.
constexpr float ExtraHookScatter = 10;
}  // namespace

void HookSkill::Describe(TypeBuilder<HookSkill>& t) {
    t.Inherit<Skill>();
    t.Field("throwForce", &HookSkill::throwForce);
    t.Field("hookSpawn", &HookSkill::hookSpawn);
    t.Field("hookModel", &HookSkill::hookModel);
    t.Field("unitControl", &HookSkill::unitControl);
    t.Field("hookNumber", &HookSkill::hookNumber);
    t.Field("pullSelf", &HookSkill::pullSelf);
    t.Field("pullTarget", &HookSkill::pullTarget);
    t.Operation("RealThrow", &HookSkill::RealThrow);
}

void HookSkill::CoreSkill() { CallLater("RealThrow", ThrowDelay); }

Vec3 HookSkill::RandomForce(float range) {
    Random& r = world().random();
    const float x = r.Range(-range, range);
    const float y = r.Range(-range, range);
    const float z = r.Range(-range, range);
    return Vec3(x, y, z);
}

void HookSkill::RealThrow() {
    // A template without a Hook could never hit or go away: nothing is thrown then.
    if (!hookModel || !hookModel->tree.root() || !hookModel->root().GetComponent<Hook>()) return;
    if (!hookSpawn || !unitControl) return;
    World& w = world();
    for (int i = 0; i < hookNumber; ++i) {
        SceneObject& root = transform().root()->object();
        SceneObject& clone =
            w.Clone(hookModel->root(), hookSpawn->position(), unitControl->transform().rotation(), &root);
        Hook* hook = clone.GetComponent<Hook>();
        if (!hook) break;
        hook->unitControl = unitControl;
        hook->GenerateHookVisual(hookSpawn.get());
        hook->Activate(skillPower, skillForce, HookWindowStart, HookWindowLength);
        hook->pullSelf = pullSelf;
        hook->pullTarget = pullTarget;
        Transform& t = clone.transform();
        if (i >= 1) {
            Vec3 v = RandomForce(ExtraHookScatter);
            t.Rotate(v);
            // Along the hook's own, now turned, axes.
            t.Translate(t.rotation() * (v / 5.0f));
        }
        // Its own forward, so that turned hooks fly off in their own directions.
        if (RigidBody* body = clone.GetComponent<RigidBody>())
            body->AddForce(axis::Up + t.forward() * throwForce, ForceMode::Impulse);
        Tally(*this, "hooksThrown");
    }
}

PA_REGISTER_COMPONENT(HookSkill)

}  // namespace pa::game
