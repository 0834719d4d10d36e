#pragma once

#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace pa::game {

class UnitController;

// Keeps a unit's ground flag current from a small world-aligned box at the unit's feet; placed
// on the unit or on a child where the feet are.
class OnGroundChecker : public Component {
public:
    Ref<UnitController> unit;
    LayerMask hitLayers;

    // Half extents of the ground box: 0.5 wide, 0.3 high, 0.5 deep.
    static constexpr Vec3 HalfExtents{0.25f, 0.15f, 0.25f};

    static void Describe(TypeBuilder<OnGroundChecker>& t);
    void OnUpdate() override;
};

}  // namespace pa::game
