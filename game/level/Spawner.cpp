/*
 * Makes one spawn attempt per timer tick, starting after `initialDelay`. `spawnedEntities` holds
 * the clones still alive and `spawnCount` all those ever made; Spawn checks both limits, and
 * OnUpdate frees slots as clones are destroyed.
 */
#include "game/level/Spawner.h"

#include <algorithm>

#include "engine/core/World.h"

namespace pa::game {

void Spawner::Describe(TypeBuilder<Spawner>& t) {
    t.Field("spawnModels", &Spawner::spawnModels);
    t.Field("spawnDelay", &Spawner::spawnDelay).Above(0);
    t.Field("initialDelay", &Spawner::initialDelay).AtLeast(0);
    t.Field("maxSpawn", &Spawner::maxSpawn).AtLeast(0);
    t.Field("totalSpawn", &Spawner::totalSpawn).AtLeast(0);
    t.Field("container", &Spawner::container);
    t.Field("spawnPoint", &Spawner::spawnPoint);
    t.Operation("Spawn", &Spawner::Spawn);
}

void Spawner::OnStart() {
    spawnedEntities.clear();
    // Content must set these; without them there is nothing to make, so say so once and let
    // the attempts pass.
    if (spawnModels.empty() || !spawnPoint)
        world().log().Warning("Spawner on \"" + object().name +
                              "\" has no spawn models or no spawn point; it will spawn nothing");
    // The timer is not stopped here when `totalSpawn` is reached; later ticks simply return from
    // Spawn.
    CallRepeating("Spawn", initialDelay, spawnDelay);
}

void Spawner::OnUpdate() {
    // A reference turns empty once its object is destroyed. Dropping it lowers the alive count but
    // leaves `spawnCount` alone.
    std::erase_if(spawnedEntities, [](const Ref<SceneObject>& e) { return !e; });
}

void Spawner::Spawn() {
    // With `maxSpawn` 5 and five clones alive the tick is skipped, not saved up: a freed slot
    // waits for the next tick.
    if (static_cast<int>(spawnedEntities.size()) >= maxSpawn || spawnCount >= totalSpawn) return;
    if (spawnModels.empty() || !spawnPoint) return;
    World& w = world();
    int index = w.random().Range(0, static_cast<int>(spawnModels.size()));
    const TemplateRef& model = spawnModels[static_cast<size_t>(index)];
    // An unset template uses up the tick without counting towards either limit.
    if (!model) return;
    SceneObject* parent = container ? &container->object() : nullptr;
    SceneObject& clone = w.Clone(model->root(), spawnPoint->position(), spawnPoint->rotation(), parent);
    spawnedEntities.emplace_back(clone);
    ++spawnCount;
}

PA_REGISTER_COMPONENT(Spawner)

}  // namespace pa::game
