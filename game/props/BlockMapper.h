#pragma once

#include <string_view>
#include <vector>

#include "engine/core/TypeBuilder.h"
#include "engine/math/Math.h"

namespace pa::game {

// Lays one texture over a stretched box as its unfolded cross, once at start-up: every face gets
// a share of the picture in proportion to its size, so a picture painted for a box of these
// proportions shows undistorted on every face. The proportions are the three settings, not the
// transform's scale, so a block can be scaled in the editor without its texture following.
//
// Works on the box mesh of the object's MeshRenderer and writes the object's own mesh instance;
// blocks sharing the built-in box never see each other's coordinates.
class BlockMapper : public Component {
public:
    float xScale = 1;
    float yScale = 1;
    float zScale = 1;
    bool debug = false;  // writes the computed totals, partitions and borders to the log

    static void Describe(TypeBuilder<BlockMapper>& t);
    void OnStart() override;

private:
    void TextureWrapper();
    // Writes the 24 box coordinates into theUVs (entries from 24 on are left alone) and returns
    // it.
    std::vector<Vec2>& SetUVCoordinates(std::vector<Vec2>& theUVs, float xMapPartition,
                                        float yMapPartition);
    void DebugLine(std::string_view label, float value);
};

}  // namespace pa::game
