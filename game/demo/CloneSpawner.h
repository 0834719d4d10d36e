#pragma once

#include "engine/core/ObjectTree.h"
#include "engine/core/TypeBuilder.h"

namespace pa::game {

// Clones a template on a repeating call and lets each clone live for a while: the smallest
// scene that shows the frame loop, the scheduler, cloning and delayed destruction at work.
class CloneSpawner : public Component {
public:
    TemplateRef cloneTemplate;
    float firstDelay = 0.5f;
    float interval = 1;
    float lifetime = 2.5f;
    float spread = 3;  // clones appear within this distance of the spawner, on the ground plane

    void Spawn();

    static void Describe(TypeBuilder<CloneSpawner>& t);
    void OnStart() override;
};

}  // namespace pa::game
