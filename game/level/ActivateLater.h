#pragma once

#include <vector>

#include "engine/core/TypeBuilder.h"

namespace pa::game {

// Hides a set of objects at start-up and reveals them after a delay. Hidden objects that had
// not started up yet start when revealed.
class ActivateLater : public Component {
public:
    std::vector<Ref<SceneObject>> toBeActivated;
    float activationTime = 1;

    static void Describe(TypeBuilder<ActivateLater>& t);
    void OnStart() override;

private:
    void Activate();
};

}  // namespace pa::game
