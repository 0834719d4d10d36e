#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "game/props/BlockMapper.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

using game::BlockMapper;

// Column border (0..4) and row border (0..3) of each of the box's 24 vertices, the layout the
// block's texture is painted for.
constexpr std::array<std::array<int, 2>, 24> CrossCorners = {{
    {1, 2}, {2, 2}, {1, 1}, {2, 1}, {1, 0}, {2, 0}, {4, 2}, {3, 2}, {1, 1}, {2, 1}, {4, 1}, {3, 1},
    {1, 3}, {1, 2}, {2, 2}, {2, 3}, {2, 2}, {2, 1}, {3, 1}, {3, 2}, {0, 2}, {0, 1}, {1, 1}, {1, 2}}};

class BlockMapperTest : public WorldFixture {
protected:
    BlockMapper* AddBlock(const std::string& name, Vec3 extent, bool debug = false,
                          PrimitiveShape shape = PrimitiveShape::Box) {
        SceneObject& o = world.CreateObject(name);
        o.AddComponent<MeshRenderer>()->shape = shape;
        auto* mapper = o.AddComponent<BlockMapper>();
        mapper->xScale = extent.x;
        mapper->yScale = extent.y;
        mapper->zScale = extent.z;
        mapper->debug = debug;
        return mapper;
    }
    static const MeshRenderer& RendererOf(const BlockMapper* m) {
        return *m->GetComponent<MeshRenderer>();
    }
};

TEST_F(BlockMapperTest, WritesTheCrossWithBordersInProportionToTheExtents) {
    struct Case {
        Vec3 extent;
        std::array<float, 5> X;  // column borders, left to right
        std::array<float, 4> Y;  // row borders, top to bottom
    };
    const Case cases[] = {
        // The classic cross of equal squares.
        {{1, 1, 1}, {0, 0.25f, 0.5f, 0.75f, 1}, {1, 2.0f / 3, 1.0f / 3, 0}},
        // x-wide faces get twice the width of the z-wide ones.
        {{2, 1, 1}, {0, 1.0f / 6, 0.5f, 2.0f / 3, 1}, {1, 2.0f / 3, 1.0f / 3, 0}},
        // The middle row takes two thirds of the height.
        {{1, 4, 1}, {0, 0.25f, 0.5f, 0.75f, 1}, {1, 5.0f / 6, 1.0f / 6, 0}},
        // Every extent different: widths 3 : 2 : 3 : 2 of 10, heights 3 : 1 : 3 of 7.
        {{2, 1, 3}, {0, 0.3f, 0.5f, 0.8f, 1}, {1, 4.0f / 7, 3.0f / 7, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.extent.x << " x " << c.extent.y << " x " << c.extent.z);
        World w(1);
        SceneObject& o = w.CreateObject("Block");
        auto* renderer = o.AddComponent<MeshRenderer>();
        auto* mapper = o.AddComponent<BlockMapper>();
        mapper->xScale = c.extent.x;
        mapper->yScale = c.extent.y;
        mapper->zScale = c.extent.z;
        w.Frame(FrameDt);

        const std::vector<Vec2> uv = renderer->uv();
        ASSERT_EQ(uv.size(), 24u);
        for (size_t v = 0; v < 24; ++v) {
            EXPECT_NEAR(uv[v].x, c.X[static_cast<size_t>(CrossCorners[v][0])], 1e-6) << "vertex " << v;
            EXPECT_NEAR(uv[v].y, c.Y[static_cast<size_t>(CrossCorners[v][1])], 1e-6) << "vertex " << v;
        }
    }
}

TEST_F(BlockMapperTest, KeepsCoordinatesBeyondTheBoxAndLeavesSmallerMeshesAlone) {
    // A sphere has far more than 24 vertices: only the first 24 take the cross.
    const BlockMapper* onSphere = AddBlock("Ball", {2, 1, 3}, false, PrimitiveShape::Sphere);
    const BlockMapper* onQuad = AddBlock("Sign", {2, 1, 3}, false, PrimitiveShape::Quad);
    RunFrames(1);

    const std::vector<Vec2>& sphere = BuiltinMesh(PrimitiveShape::Sphere)->uvs;
    ASSERT_GT(sphere.size(), 24u);
    const std::vector<Vec2> uv = RendererOf(onSphere).uv();
    ASSERT_EQ(uv.size(), sphere.size());
    const std::array<float, 5> X = {0, 0.3f, 0.5f, 0.8f, 1};
    const std::array<float, 4> Y = {1, 4.0f / 7, 3.0f / 7, 0};
    for (size_t v = 0; v < 24; ++v) {
        EXPECT_NEAR(uv[v].x, X[static_cast<size_t>(CrossCorners[v][0])], 1e-6) << "vertex " << v;
        EXPECT_NEAR(uv[v].y, Y[static_cast<size_t>(CrossCorners[v][1])], 1e-6) << "vertex " << v;
    }
    EXPECT_EQ(std::vector<Vec2>(uv.begin() + 24, uv.end()),
              std::vector<Vec2>(sphere.begin() + 24, sphere.end()));

    // Four vertices: no box to lay out, and no instance made for it.
    EXPECT_FALSE(RendererOf(onQuad).hasOwnMesh());
    EXPECT_EQ(RendererOf(onQuad).uv(), BuiltinMesh(PrimitiveShape::Quad)->uvs);
}

TEST_F(BlockMapperTest, BlocksOnTheSharedBoxEachGetTheirOwnInstance) {
    const std::vector<Vec2> shared = BuiltinMesh(PrimitiveShape::Box)->uvs;
    BlockMapper* wide = AddBlock("Wide", {2, 1, 3});
    const BlockMapper* tall = AddBlock("Tall", {1, 4, 1});
    auto* plain = world.CreateObject("Plain").AddComponent<MeshRenderer>();
    RunFrames(1);

    ASSERT_TRUE(RendererOf(wide).hasOwnMesh());
    ASSERT_TRUE(RendererOf(tall).hasOwnMesh());
    EXPECT_NE(RendererOf(wide).mesh().id(), RendererOf(tall).mesh().id());
    // Vertex 4 is the top face's upper left corner: X1, Y0 in each block's own layout.
    EXPECT_NEAR(RendererOf(wide).uv()[4].x, 0.3f, 1e-6);
    EXPECT_NEAR(RendererOf(tall).uv()[4].x, 0.25f, 1e-6);
    // Vertex 0 is the front face's lower left: X1, Y2.
    EXPECT_NEAR(RendererOf(wide).uv()[0].y, 3.0f / 7, 1e-6);
    EXPECT_NEAR(RendererOf(tall).uv()[0].y, 1.0f / 6, 1e-6);

    EXPECT_EQ(BuiltinMesh(PrimitiveShape::Box)->uvs, shared);
    EXPECT_FALSE(plain->hasOwnMesh());
    EXPECT_EQ(plain->uv(), shared);

    // The mapping is made once: later changes of the settings do nothing.
    const std::vector<Vec2> mapped = RendererOf(wide).uv();
    wide->xScale = 7;
    RunFrames(3);
    EXPECT_EQ(RendererOf(wide).uv(), mapped);
}

TEST_F(BlockMapperTest, ProportionsThatGiveNoCrossLeaveTheMeshUnchanged) {
    // All zero: the totals are 0 and every border would be NaN.
    const BlockMapper* flat = AddBlock("Flat", {0, 0, 0});
    RunFrames(1);
    EXPECT_FALSE(RendererOf(flat).hasOwnMesh());
    EXPECT_EQ(RendererOf(flat).uv(), BuiltinMesh(PrimitiveShape::Box)->uvs);
}

TEST_F(BlockMapperTest, DebugModeLogsTheThirteenNumbersInOrderAlsoForAMeshItCannotMap) {
    // A mesh with fewer than 24 vertices keeps its coordinates, but its numbers are logged.
    for (PrimitiveShape shape : {PrimitiveShape::Box, PrimitiveShape::Quad}) {
        SCOPED_TRACE(static_cast<int>(shape));
        const BlockMapper* block = AddBlock("Wide", {2, 1, 3}, true, shape);
        LogCapture log(world.log());
        RunFrames(2);
        EXPECT_EQ(RendererOf(block).hasOwnMesh(), shape == PrimitiveShape::Box);
        // Shortest round-trip forms of the float results: 1/7 is 0.14285715 as a float, and the
        // last row border carries the float error of three subtractions.
        const std::vector<std::string> expected = {
            "x Map Total: 10",
            "y Map Total: 7",
            "x Map Partition: 0.1",
            "y Map Partition: 0.14285715",
            "x Section 0 : 0",
            "x Section 1 : 0.3",
            "x Section 2 : 0.5",
            "x Section 3 : 0.8",
            "x Section 4 : 1",
            "y Section 0 : 1",
            "y Section 1 : 0.57142854",
            "y Section 2 : 0.4285714",
            "y Section 3 : -5.9604645e-08"};
        EXPECT_EQ(log.lines(), expected);
        world.Destroy(block->object());
        RunFrames(1);
    }
}

TEST_F(BlockMapperTest, WritesNothingToTheLogWithoutDebug) {
    AddBlock("Wide", {2, 1, 3});
    AddBlock("Cube", {1, 1, 1});
    LogCapture log(world.log());
    RunFrames(2);
    EXPECT_TRUE(log.lines().empty());
}

TEST(BlockMapperType, ContentKnowsItsFieldsInOrder) {
    const ComponentType* type = TypeRegistry::Find("BlockMapper");
    ASSERT_NE(type, nullptr);
    std::vector<std::string> names;
    for (const FieldInfo& f : type->fields()) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"xScale", "yScale", "zScale", "debug"}));
    const BlockMapper fresh;
    EXPECT_EQ(fresh.xScale, 1);
    EXPECT_EQ(fresh.yScale, 1);
    EXPECT_EQ(fresh.zScale, 1);
    EXPECT_FALSE(fresh.debug);
}

}  // namespace
}  // namespace pa::test
