#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/props/BlockMapper.h"

namespace pa::test {
namespace {

using game::BlockMapper;

float Brightness(const Texture& t, int x, int y) {
    x = std::clamp(x, 0, t.width - 1);
    y = std::clamp(y, 0, t.height - 1);
    const std::uint8_t* p = t.Pixel(x, y);
    return (p[0] + p[1] + p[2]) / 3.0f;
}

// The shipped stone textures are painted for the cross the mapper lays out: folded by the
// mapper's coordinates, every face's own dark frame runs just inside its edges and stone fills
// its middle. A picture painted for other proportions, or a mapper off by a column, puts stone
// or background where the frame should be.
TEST(BlockTexture, ShippedStoneBlocksFrameEveryFaceWhereTheMapperPutsIt) {
    struct Case {
        Vec3 extent;
        const char* file;
    };
    const Case cases[] = {{{1, 1, 1}, "block-stone-1x1x1.png"}, {{2, 1, 1}, "block-stone-2x1x1.png"},
                          {{4, 1, 1}, "block-stone-4x1x1.png"}, {{1, 3, 1}, "block-stone-1x3x1.png"},
                          {{2, 1, 3}, "block-stone-2x1x3.png"}, {{4, 0.5f, 4}, "block-stone-4x0.5x4.png"}};
    constexpr float Dark = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto picture = Texture::LoadFile(std::string(PA_SOURCE_ASSETS) + "/textures/" + c.file);
        World world(1);
        SceneObject& block = world.CreateObject("Block");
        auto* renderer = block.AddComponent<MeshRenderer>();
        auto* mapper = block.AddComponent<BlockMapper>();
        mapper->xScale = c.extent.x;
        mapper->yScale = c.extent.y;
        mapper->zScale = c.extent.z;
        world.Frame(1.0f / 60);
        const std::vector<Vec2> uv = renderer->uv();

        const float w = static_cast<float>(picture->width), h = static_cast<float>(picture->height);
        for (size_t face = 0; face < 6; ++face) {
            SCOPED_TRACE(testing::Message() << "face " << face);
            const size_t vertices[6][4] = {{0, 1, 2, 3},     {4, 5, 8, 9},     {6, 7, 10, 11},
                                           {12, 13, 14, 15}, {16, 17, 18, 19}, {20, 21, 22, 23}};
            Vec2 lo(1), hi(0);
            for (size_t v : vertices[face]) {
                lo = glm::min(lo, uv[v]);
                hi = glm::max(hi, uv[v]);
            }
            // Edges in pixels; rows count from the bottom, as v does.
            const float left = lo.x * w, right = hi.x * w, bottom = lo.y * h, top = hi.y * h;
            const int midX = static_cast<int>((left + right) / 2), midY = static_cast<int>((bottom + top) / 2);
            auto inward = [](float edge, float by) { return static_cast<int>(std::lround(edge + by - 0.5f)); };
            EXPECT_LT(Brightness(*picture, inward(left, 1), midY), Dark) << "left edge";
            EXPECT_LT(Brightness(*picture, inward(right, -1), midY), Dark) << "right edge";
            EXPECT_LT(Brightness(*picture, midX, inward(bottom, 1)), Dark) << "bottom edge";
            EXPECT_LT(Brightness(*picture, midX, inward(top, -1)), Dark) << "top edge";
            float middle = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) middle += Brightness(*picture, midX + dx, midY + dy);
            EXPECT_GT(middle / 25, Dark) << "middle";
        }
    }
}

}  // namespace
}  // namespace pa::test
