/*
 * Each update either keeps the hook head at a fixed offset from the object it follows or, during
 * an eat, scales the offsets and size recorded by PullEat down with a countdown. The rope is
 * redrawn after either move. Hook supplies the target, the offset and the thrower, and starts the
 * eat; the last update of the eat destroys the eaten object and this visual and heals the thrower.
 */
#include "game/skills/HookVisual.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "game/units/DamageReceptor.h"

namespace pa::game {

namespace {
// A visual goes after this long whatever happens; an eat always ends before.
constexpr float VisualLife = 3;
// An eat heals the thrower by its maximum durability divided by this.
constexpr float EatHealDivisor = 20;
}  // namespace

void HookVisual::Describe(TypeBuilder<HookVisual>& t) {
    t.Field("rope", &HookVisual::rope);
    t.Field("hookZeroPoint", &HookVisual::hookZeroPoint);
    t.Field("hookTarget", &HookVisual::hookTarget);
    t.Field("baseThrowerAnim", &HookVisual::baseThrowerAnim);
    t.Field("trigger", &HookVisual::trigger);
    t.Field("hookDistance", &HookVisual::hookDistance);
    t.Field("isPullEating", &HookVisual::isPullEating);
    t.Field("pullEatTimer", &HookVisual::pullEatTimer);
    t.Field("eatTrigger", &HookVisual::eatTrigger);
    t.Field("initialSize", &HookVisual::initialSize);
    t.Field("currentSize", &HookVisual::currentSize);
    t.Field("currentDistance", &HookVisual::currentDistance);
    t.Field("initialDistance", &HookVisual::initialDistance);
    t.Field("currentHookDistance", &HookVisual::currentHookDistance);
    t.Field("initialHookDistance", &HookVisual::initialHookDistance);
    t.Field("thrower", &HookVisual::thrower);
    t.Operation("PullEat", &HookVisual::PullEat);
}

void HookVisual::OnStart() { world().Destroy(object(), VisualLife); }

// Both offsets are measured from the zero point, because OnUpdate scales them around it.
// Hook::TryEat changes the object's parent before this call, so the local scale read here is
// relative to the new parent. A second call halfway would record already halved values and halve
// them again; Hook checks isPullEating to prevent that. With either end gone the flag stays false
// and no eat starts.
void HookVisual::PullEat() {
    if (!hookTarget || !hookZeroPoint) return;
    isPullEating = true;
    initialDistance = hookTarget->transform().position() - hookZeroPoint->position();
    initialSize = hookTarget->transform().localScale();
    initialHookDistance = transform().position() - hookZeroPoint->position();
}

void HookVisual::SetRopePoints(Transform* zeroPoint) { hookZeroPoint = Ref<Transform>(zeroPoint); }

void HookVisual::SetThrower(SceneObject* unit) { thrower = Ref<SceneObject>(unit); }

void HookVisual::SetHookedObject(SceneObject* target, const Vec3& distanceFromTarget) {
    hookTarget = Ref<SceneObject>(target);
    hookDistance = distanceFromTarget;
}

void HookVisual::OnUpdate() {
    // With what it follows or its fixed end gone, the visual just waits for its removal.
    if (!hookTarget || !hookZeroPoint) return;
    Transform& target = hookTarget->transform();
    float k = pullEatTimer;
    if (isPullEating) {
        pullEatTimer -= world().time().deltaTime;
        k = pullEatTimer;
        // The flag makes the trigger fire once, on the first update at or below one half, even if
        // a long frame jumps past it.
        if (k <= 0.5f && !eatTrigger) {
            eatTrigger = true;
            if (baseThrowerAnim) baseThrowerAnim->SetTrigger(trigger);
        }
        // A straight-line shrink: at k = 0.25 an object that began 8 units away is 2 units away at
        // a quarter of its size.
        currentHookDistance = initialHookDistance * k;
        currentSize = initialSize * k;
        currentDistance = initialDistance * k;
        // The zero point moves with the thrower, so the eaten object follows it in.
        const Vec3 zero = hookZeroPoint->position();
        target.SetPosition(zero + currentDistance);
        transform().SetPosition(zero + currentHookDistance);
        target.SetLocalScale(currentSize);
    } else {
        // The offset is zero while riding on the hook. After a touch at 8 on a target at 10 it is
        // 2, so when the target moves to 13 the head moves to 11.
        transform().SetPosition(target.position() - hookDistance);
    }
    if (rope) {
        rope->SetPosition(0, transform().position());
        rope->SetPosition(1, hookZeroPoint->position());
    }
    // A long frame can take k below zero, so the test is not for equality. A maximum durability of
    // 200 heals 10; without a thrower the eat still finishes.
    if (isPullEating && k <= 0) {
        World& w = world();
        w.Destroy(*hookTarget);
        w.Destroy(object());
        if (thrower)
            if (DamageReceptor* receptor = thrower->GetComponent<DamageReceptor>())
                receptor->Heal(receptor->maxDurability / EatHealDivisor);
    }
}

PA_REGISTER_COMPONENT(HookVisual)

}  // namespace pa::game
