#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/level/GameObjective.h"
#include "game/level/Goal.h"
#include "game/units/DamageReceptor.h"

namespace pa::test {

// A level's content built in code: receptors and goals that start up with the level, and an
// objective watching them. Every blow gets an attack ID of its own.
struct ObjectiveStage {
    static constexpr float FrameDt = 1.0f / 60.0f;

    World world{1};
    std::vector<game::DamageReceptor*> receptors;
    std::vector<game::Goal*> goals;
    float nextID = 1;

    game::DamageReceptor* Receptor(float maxDurability = 100) {
        SceneObject& o = world.CreateObject("Target" + std::to_string(receptors.size()));
        auto* r = o.AddComponent<game::DamageReceptor>();
        r->maxDurability = maxDurability;
        r->isShaking = false;
        receptors.push_back(r);
        return r;
    }
    game::Goal* MakeGoal() {
        SceneObject& o = world.CreateObject("Goal" + std::to_string(goals.size()));
        auto* g = o.AddComponent<game::Goal>();
        goals.push_back(g);
        return g;
    }
    template <class T>
    T* Objective() {
        return world.CreateObject("Objective").AddComponent<T>();
    }

    void Hit(size_t target, float damage) { receptors.at(target)->TakeDamage(damage, nextID++); }
    void Kill(size_t target) { Hit(target, receptors.at(target)->durability); }
    void Reach(size_t goal) { goals.at(goal)->Invoke("Activate"); }

    void RunFor(float seconds) {
        const double end = world.time().time + seconds - 1e-6;
        while (world.time().time < end) world.Frame(FrameDt);
    }
};

}  // namespace pa::test
