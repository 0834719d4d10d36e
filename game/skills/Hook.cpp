#include "game/skills/Hook.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/skills/HookVisual.h"
#include "game/units/DamageReceptor.h"
#include "game/units/HitResolution.h"
#include "game/units/Tally.h"
#include "game/units/UnitController.h"

namespace pa::game {

namespace {
constexpr float AfterFastenLife = 0.5f;
}

void Hook::Describe(TypeBuilder<Hook>& t) {
    t.Inherit<Projectile>();
    t.Field("canEat", &Hook::canEat);
    t.Field("pullSelf", &Hook::pullSelf);
    t.Field("pullTarget", &Hook::pullTarget);
    t.Field("hookedBody", &Hook::hookedBody);
    t.Field("hookVisualModel", &Hook::hookVisualModel);
    t.Field("hookVisual", &Hook::hookVisual);
}

HookVisual* Hook::Visual() const { return hookVisual ? hookVisual->GetComponent<HookVisual>() : nullptr; }

void Hook::GenerateHookVisual(Transform* zeroPoint) {
    if (!hookVisualModel) return;
    World& w = world();
    SceneObject& root = transform().root()->object();
    SceneObject& clone = w.Clone(hookVisualModel->root(), transform().position(), transform().rotation(), &root);
    hookVisual = Ref<SceneObject>(clone);
    HookVisual* visual = clone.GetComponent<HookVisual>();
    if (!visual) return;
    visual->hookZeroPoint = Ref<Transform>(zeroPoint);
    visual->hookTarget = Ref<SceneObject>(object());
    visual->hookDistance = Vec3(0);
    visual->thrower = unitControl ? Ref<SceneObject>(unitControl->object()) : Ref<SceneObject>();
    visual->baseThrowerAnim = unitControl ? unitControl->anim : Ref<Animator>();
}

void Hook::OnTriggerEntry(Collider& other) {
    std::optional<HitTarget> hit = ResolveHit(other, unitControl.get());
    if (!hit) return;
    // Fasten to the collider's own object, even when the body was found on an ancestor.
    Ref<SceneObject> touched(other.object());
    ApplyDamage(*hit->body, hit->receptor, hit->direction, other);
    if (touched) HookTo(*touched);
    if (touched) TryEat(*touched, hit->receptor);
}

void Hook::ApplyDamage(RigidBody& rbody, DamageReceptor* receptor, const Vec3& normalizedDirecton,
                       const Collider& targetCol) {
    RigidBody* throwerBody = unitControl ? unitControl->body.get() : nullptr;
    if (rbody.kinematic() && pullSelf) {
        // The target cannot move: the thrower is yanked towards it instead.
        if (throwerBody) PushBody(*throwerBody, normalizedDirecton, force);
    } else if (pullTarget) {
        PushBody(rbody, -normalizedDirecton, force);
    }
    // The pull does not wait for the damage: a refused ID is still pulled.
    Strike(targetCol, receptor, "hookHits");
}

void Hook::HookTo(SceneObject& hookedObject) {
    if (col) col->SetEnabled(false);
    // A running eat keeps its first object: re-fastening would have the eat shrink and destroy
    // a live target and leave the dead one half eaten.
    HookVisual* visual = Visual();
    if (visual && !visual->isPullEating) {
        visual->hookTarget = Ref<SceneObject>(hookedObject);
        visual->hookDistance = hookedObject.transform().position() - transform().position();
    }
    CancelCalls("DestroySelf");
    CallLater("DestroySelf", AfterFastenLife);
}

void Hook::TryEat(SceneObject& hookedObject, DamageReceptor* receptor) {
    if (!canEat || !receptor || !receptor->isDead) return;
    // Without a visual nothing would ever finish the eat.
    HookVisual* visual = Visual();
    if (!visual || visual->isPullEating) return;
    // Out of its own hierarchy, so nothing that destroys its old parents takes it along, and
    // out of the physics' hands while it is reeled in.
    hookedObject.transform().SetParent(transform().parent(), true);
    if (RigidBody* body = hookedObject.GetComponent<RigidBody>()) body->SetKinematic(true);
    visual->PullEat();
    Tally(*this, "eats");
}

PA_REGISTER_COMPONENT(Hook)

}  // namespace pa::game
