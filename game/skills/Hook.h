#pragma once

#include "engine/core/Ref.h"
#include "game/skills/Projectile.h"

namespace pa {
class RigidBody;
class SceneObject;
class Transform;
}  // namespace pa

namespace pa::game {

class DamageReceptor;
class HookVisual;

// A hook on a rope: a projectile with a short hit window whose contacts pull (the target
// towards the thrower, or the thrower towards something immovable), fasten the drawn hook and
// rope to what was touched, and, for hooks that may eat, reel a dead target in to the thrower.
class Hook : public Projectile {
public:
    bool canEat = false;  // from the template; the skill does not set it
    bool pullSelf = true;    // overwritten by the skill at launch
    bool pullTarget = true;  // overwritten by the skill at launch
    TemplateRef hookVisualModel;

    // Creates this hook's visual, with the rope's fixed end at `zeroPoint`.
    void GenerateHookVisual(Transform* zeroPoint);

    Ref<SceneObject> HookVisualObject() const { return hookVisual; }
    HookVisual* Visual() const;

    static void Describe(TypeBuilder<Hook>& t);
    void OnTriggerEntry(Collider& other) override;

private:
    void ApplyDamage(RigidBody& rbody, DamageReceptor* receptor, const Vec3& normalizedDirecton,
                     const Collider& targetCol);
    void HookTo(SceneObject& hookedObject);
    void TryEat(SceneObject& hookedObject, DamageReceptor* receptor);

    Ref<RigidBody> hookedBody;  // no rule reads or writes it
    Ref<SceneObject> hookVisual;
};

}  // namespace pa::game
