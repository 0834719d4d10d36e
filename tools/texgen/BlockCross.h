#pragma once

#include <glm/vec3.hpp>

namespace pa::texgen {

// The extents of a block along its local axes, in any common unit.
struct BlockExtent {
    float x = 1, y = 1, z = 1;
};

enum class BlockFace { NegX, NegZ, PosX, PosZ, PosY, NegY };

// What lies at one point of a block's unfolded cross.
struct CrossPoint {
    bool onFace = false;  // false in the four unused corners
    BlockFace face = BlockFace::NegZ;
    // Position on the face from its lower left corner as seen from outside, and the face's size.
    float a = 0, b = 0, width = 0, height = 0;
    glm::vec3 surface{0};  // the same point on the box, centred on its origin
};

// The layout the block texture mapper folds a picture by. Columns from the left are
// z : x : z : x wide and hold -x, -z, +x, +z; rows from the top are z : y : z high, with +y above
// and -y below the -z face. Positions are in box units, U from the left edge, V from the bottom.
class BlockCross {
public:
    explicit BlockCross(BlockExtent extent) : e_(extent) {}

    float width() const { return 2 * e_.z + 2 * e_.x; }
    float height() const { return 2 * e_.z + e_.y; }
    const BlockExtent& extent() const { return e_; }

    CrossPoint At(float U, float V) const;

private:
    BlockExtent e_;
};

}  // namespace pa::texgen
