#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/LayerMask.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/units/DamageReceptor.h"
#include "game/units/Hitter.h"
#include "game/units/UnitController.h"
#include "game/units/UnitStats.h"

namespace pa::test {

// Layers of the small combat scenes the tests build.
inline constexpr int GroundLayer = 1;
inline constexpr int UnitLayer = 2;
inline constexpr int HitLayer = 3;
inline constexpr int PropLayer = 4;
inline constexpr int BystanderLayer = 5;  // never a target
inline constexpr int ProjectileLayer = 6;  // projectiles pass through each other

struct UnitOptions {
    float mass = 1;
    bool gravity = false;  // pushes can then be read off the velocity exactly
    int layer = UnitLayer;
    LayerMask targetLayers = LayerMask::Of(UnitLayer) | LayerMask::Of(PropLayer);
    float maxDurability = 100;
};

// The parts of a unit built in code: a capsule body standing on its position, facing +Z when
// its yaw is 0, with a closed hit volume in front of it at chest height.
struct UnitRig {
    SceneObject* root = nullptr;
    RigidBody* body = nullptr;
    CapsuleCollider* capsule = nullptr;
    Animator* anim = nullptr;
    game::UnitStats* stats = nullptr;
    game::UnitController* controller = nullptr;
    game::DamageReceptor* receptor = nullptr;
    game::Hitter* hitter = nullptr;
    BoxCollider* hitVolume = nullptr;
};

// A world with real physics in which the tests stage fights. Frames run at a fixed 1/60 s.
class CombatArena {
public:
    static constexpr float FrameDt = 1.0f / 60.0f;

    CombatArena();

    World world{1};
    PhysicsWorld* physics = nullptr;

    void RunFrames(int frames);
    // Whole frames until at least `seconds` more of game time have passed.
    void RunFor(float seconds);
    // Frames until `done` holds (checked after each frame) or `limit` seconds have passed;
    // returns whether it held.
    bool RunUntil(const std::function<bool()>& done, float limit = 5);
    double now() const { return world.time().time; }

    SceneObject& Ground();
    UnitRig MakeUnit(const std::string& name, const Vec3& position, float yawDegrees = 0,
                     const UnitOptions& options = {});
    // A free box with a rigid body, with or without a damage receptor.
    SceneObject& MakeProp(const std::string& name, const Vec3& position, int layer, float mass,
                          bool withReceptor, bool kinematic = false);

    // A hit effect: a HitEffect and a particle system on the root.
    static TemplateRef EffectTemplate(float duration = 1);
    // Builds a one-root template in code.
    static TemplateRef MakeTemplate(const std::string& name,
                                    const std::function<void(ObjectTree&, SceneObject&)>& build);
};

// Counts the objects under `parent` (children only) that carry a T.
template <class T>
int CountChildrenWith(const SceneObject& parent) {
    int n = 0;
    for (const SceneObject* c : parent.children())
        if (c->IsAlive() && c->GetComponent<T>()) ++n;
    return n;
}

}  // namespace pa::test
