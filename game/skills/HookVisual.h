#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace pa {
class Animator;
class LineRenderer;
class SceneObject;
class Transform;
}  // namespace pa

namespace pa::game {

// The drawn hook head and its rope back to the launch point. It rides on the hook, then stays
// where the hook touched, and it carries out an eat: the eaten object and the head are drawn in
// to the launch point over one second while the object shrinks, and the thrower is healed.
class HookVisual : public Component {
public:
    Ref<LineRenderer> rope;
    Ref<Transform> hookZeroPoint;  // the rope's fixed end and the goal of an eat
    Ref<SceneObject> hookTarget;   // the hook, then the latest hooked object
    Ref<Animator> baseThrowerAnim;
    std::string trigger;  // the thrower's animation trigger, set half-way through an eat

    // Starts the eat of hookTarget. The timer runs from 1 only once per visual.
    void PullEat();
    void SetRopePoints(Transform* zeroPoint);
    void SetThrower(SceneObject* unit);
    void SetHookedObject(SceneObject* target, const Vec3& distanceFromTarget);

    bool IsPullEating() const { return isPullEating; }
    float PullEatTimer() const { return pullEatTimer; }
    Ref<SceneObject> Thrower() const { return thrower; }

    static void Describe(TypeBuilder<HookVisual>& t);
    void OnStart() override;
    void OnUpdate() override;

private:
    friend class Hook;

    Vec3 hookDistance{0};  // visual = target − offset
    bool isPullEating = false;
    float pullEatTimer = 1;
    bool eatTrigger = false;
    Vec3 initialSize{0};
    Vec3 currentSize{0};
    Vec3 currentDistance{0};
    Vec3 initialDistance{0};
    Vec3 currentHookDistance{0};
    Vec3 initialHookDistance{0};
    Ref<SceneObject> thrower;
};

}  // namespace pa::game
