#pragma once

#include <vector>

#include "engine/core/ObjectTree.h"
#include "engine/core/TypeBuilder.h"

namespace pa::game {

// Keeps producing clones of its templates at a spawn point, within a limit of clones alive at
// once and a limit of clones over its lifetime. A clone holds its slot until its scene object
// is destroyed, not merely until it dies.
class Spawner : public Component {
public:
    std::vector<TemplateRef> spawnModels;
    float spawnDelay = 5;
    float initialDelay = 5;
    int maxSpawn = 5;
    int totalSpawn = 999;
    Ref<Transform> container;
    Ref<Transform> spawnPoint;

    static void Describe(TypeBuilder<Spawner>& t);
    void OnStart() override;
    void OnUpdate() override;

private:
    void Spawn();

    std::vector<Ref<SceneObject>> spawnedEntities;
    int spawnCount = 0;
};

}  // namespace pa::game
