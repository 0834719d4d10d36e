/*
 * Paints the block by walking the pixels of its unfolded cross and asking BlockCross which face
 * and surface point each one shows. Pixels off the faces or near a face's edge get frame colours;
 * the others go to StoneAt, which shades by the joint and stone that FindJoint reports. Noise is
 * sampled at the surface point, while side joints follow the cross's horizontal coordinate.
 */
#include "tools/texgen/StoneBlock.h"

#include <algorithm>
#include <cmath>

#include "tools/texgen/Noise.h"

namespace pa::texgen {

namespace {

const Rgb FrameDark(0.14f, 0.13f, 0.12f);
const Rgb Chamfer(0.78f, 0.76f, 0.72f);
const Rgb StoneBase(0.57f, 0.55f, 0.51f);
const Rgb Mortar(0.42f, 0.40f, 0.37f);

constexpr float CourseHeight = 0.5f;  // side stones: 0.5 high, 1 long, half-bond
constexpr float StoneLength = 1.0f;
constexpr float SlabSize = 1.0f;      // top and bottom: square slabs
constexpr float JointWidth = 0.025f;  // half the mortar line, in box units

// The last three fields identify one stone and seed its tint; group is 0 for sides, 1 for the top
// and 2 for the bottom, so equal rows and columns there hash separately.
struct Joint {
    float distance;  // to the nearest joint, box units
    int row, column, group;
};

Joint FindJoint(const BlockExtent& e, const CrossPoint& p, float around) {
    if (p.face == BlockFace::PosY || p.face == BlockFace::NegY) {
        const float gx = p.surface.x + e.x / 2, gz = p.surface.z + e.z / 2;
        const float cx = std::floor(gx / SlabSize), cz = std::floor(gz / SlabSize);
        const float fx = gx - cx * SlabSize, fz = gz - cz * SlabSize;
        return {std::min({fx, SlabSize - fx, fz, SlabSize - fz}), static_cast<int>(cz),
                static_cast<int>(cx), p.face == BlockFace::PosY ? 1 : 2};
    }
    // Courses count from the block's bottom edge. In row 1, around = 1.2 becomes along = 1.7:
    // column 1, with 0.7 behind the point and 0.3 left to the next upright joint.
    const float up = p.surface.y + e.y / 2;
    const float row = std::floor(up / CourseHeight);
    const float fy = up - row * CourseHeight;
    // Every other course is shifted by half a stone; `around` runs on over the box's corners.
    const float along = around + (static_cast<int>(row) % 2 != 0 ? StoneLength / 2 : 0);
    const float column = std::floor(along / StoneLength);
    const float fx = along - column * StoneLength;
    return {std::min({fy, CourseHeight - fy, fx, StoneLength - fx}), static_cast<int>(row),
            static_cast<int>(column), 0};
}

Rgb StoneAt(const BlockExtent& e, const CrossPoint& p, float around) {
    const glm::vec3 s = p.surface;
    const float grain = Fbm(s * 14.0f, 2);
    const Joint j = FindJoint(e, p, around);
    // Mortar returns early, so the darker band further down covers only distances from 0.025 up to
    // 0.05.
    if (j.distance < JointWidth) return Mortar * (1 + 0.08f * grain);
    const float tint = 0.9f + 0.2f * Hash01(j.row, j.column, j.group);
    const float cloud = Fbm(s * 2.0f, 4);
    Rgb c = StoneBase * tint * (1 + 0.18f * cloud + 0.07f * grain);
    // Worn arrises: stones darken a little towards their joints.
    if (j.distance < 2 * JointWidth) c *= 0.88f;
    return c;
}

}  // namespace

Image PaintStoneBlock(BlockExtent extent) {
    const BlockCross cross(extent);
    const float W = cross.width(), H = cross.height();
    // A longer side of 16 units gives 32 pixels per unit; up to 8 units keeps the full 64.
    const float perUnit = std::min(64.0f, 512.0f / std::max(W, H));
    const int w = std::max(1, static_cast<int>(std::lround(W * perUnit)));
    const int h = std::max(1, static_cast<int>(std::lround(H * perUnit)));
    // Rounding to whole pixels leaves the two directions slightly different.
    const float pixelsPerU = static_cast<float>(w) / W, pixelsPerV = static_cast<float>(h) / H;

    Image image(w, h);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            const float U = (static_cast<float>(px) + 0.5f) / pixelsPerU;
            // The top row, py = 0, takes the largest V, since V grows upwards.
            const float V = (static_cast<float>(h - py) - 0.5f) / pixelsPerV;  // rows from the top
            const CrossPoint p = cross.At(U, V);
            if (!p.onFace) {
                image.Set(px, py, FrameDark);
                continue;
            }
            // Each direction is scaled to pixels before the two are compared, so the frame is
            // equally wide on all four sides.
            const float edge = std::min(std::min(p.a, p.width - p.a) * pixelsPerU,
                                        std::min(p.b, p.height - p.b) * pixelsPerV);
            // A face 20 pixels across at its narrowest gets a frame of 4: dark below 2, chamfer
            // from 2 to 4.
            const float frame = std::min(StoneFramePixels,
                                         0.2f * std::min(p.width * pixelsPerU, p.height * pixelsPerV));
            if (edge < frame / 2) image.Set(px, py, FrameDark);
            else if (edge < frame) image.Set(px, py, Chamfer * (1 + 0.05f * Fbm(p.surface * 14.0f, 2)));
            else image.Set(px, py, StoneAt(extent, p, U));
        }
    return image;
}

}  // namespace pa::texgen
