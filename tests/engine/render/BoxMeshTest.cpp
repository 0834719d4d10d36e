#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

// The cross layout that the block texture mapper writes into the box's 24 coordinates: column
// borders X0..X4 split the picture's width z : x : z : x, row borders Y0..Y3 (from the top)
// split its height z : y : z.
std::vector<Vec2> CrossUVs(Vec3 extent) {
    const float p = 1 / (2 * extent.z + 2 * extent.x);
    const float q = 1 / (2 * extent.z + extent.y);
    const float X[5] = {0, extent.z * p, (extent.z + extent.x) * p, (2 * extent.z + extent.x) * p, 1};
    const float Y[4] = {1, 1 - extent.z * q, 1 - (extent.z + extent.y) * q, 0};
    const int table[24][2] = {
        {1, 2}, {2, 2}, {1, 1}, {2, 1}, {1, 0}, {2, 0}, {4, 2}, {3, 2}, {1, 1}, {2, 1}, {4, 1}, {3, 1},
        {1, 3}, {1, 2}, {2, 2}, {2, 3}, {2, 2}, {2, 1}, {3, 1}, {3, 2}, {0, 2}, {0, 1}, {1, 1}, {1, 2}};
    std::vector<Vec2> uv;
    for (const auto& t : table) uv.emplace_back(X[t[0]], Y[t[1]]);
    return uv;
}

float SignedArea(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y); }

TEST(BoxMesh, HasTwentyFourVerticesFourPerFaceOnTheDocumentedAxes) {
    const Mesh box = MakeBox();
    ASSERT_EQ(box.vertexCount(), 24u);
    ASSERT_EQ(box.indices.size(), 36u);
    // Faces by their vertices and the axis they lie across.
    const std::array<std::pair<std::array<int, 4>, Vec3>, 6> faces = {{
        {{0, 1, 2, 3}, {0, 0, -1}}, {{4, 5, 8, 9}, {0, 1, 0}}, {{6, 7, 10, 11}, {0, 0, 1}},
        {{12, 13, 14, 15}, {0, -1, 0}}, {{16, 17, 18, 19}, {1, 0, 0}}, {{20, 21, 22, 23}, {-1, 0, 0}}}};
    for (const auto& [vertices, normal] : faces)
        for (int v : vertices) {
            EXPECT_EQ(box.normals[static_cast<size_t>(v)], normal) << v;
            EXPECT_FLOAT_EQ(glm::dot(box.positions[static_cast<size_t>(v)], normal), 0.5f) << v;
        }
}

// A picture painted for the unfolded box must show on every face without being stretched,
// mirrored or torn at the edges, for stretched boxes too.
TEST(BoxMesh, TheCrossLayoutFoldsOntoTheBoxUndistortedAndUnmirrored) {
    const Vec3 extents[] = {{1, 1, 1}, {2, 1, 1}, {1, 4, 1}, {3, 0.5f, 2}};
    for (Vec3 extent : extents) {
        SCOPED_TRACE(testing::Message() << extent.x << " x " << extent.y << " x " << extent.z);
        const Mesh box = MakeBox();
        const std::vector<Vec2> uv = CrossUVs(extent);
        const Vec2 pictureSize(2 * extent.z + 2 * extent.x, 2 * extent.z + extent.y);
        auto world = [&](std::uint32_t i) { return box.positions[i] * extent; };
        for (size_t t = 0; t < box.indices.size(); t += 3) {
            const std::uint32_t i[3] = {box.indices[t], box.indices[t + 1], box.indices[t + 2]};
            // Seen from outside, triangles run counter-clockwise on screen; so must their
            // picture coordinates, or the face shows mirrored.
            EXPECT_GT(SignedArea(uv[i[0]], uv[i[1]], uv[i[2]]), 0) << "triangle " << t / 3;
            // Every edge is as long on the picture (in box units) as on the box.
            for (int e = 0; e < 3; ++e) {
                std::uint32_t a = i[e], b = i[(e + 1) % 3];
                float onBox = glm::length(world(a) - world(b));
                float onPicture = glm::length((uv[a] - uv[b]) * pictureSize);
                EXPECT_NEAR(onPicture, onBox, 1e-4) << "edge " << a << "-" << b;
            }
        }
        // Where two faces meet on the picture they meet on the box.
        for (std::uint32_t a = 0; a < 24; ++a)
            for (std::uint32_t b = a + 1; b < 24; ++b) {
                if (glm::length(uv[a] - uv[b]) < 1e-6f) {
                    EXPECT_EQ(box.positions[a], box.positions[b]) << a << " and " << b;
                }
            }
    }
}

TEST(BuiltinMeshes, EveryTriangleFacesOutwards) {
    for (const auto& [shape, name] : EnumNames<PrimitiveShape>::values) {
        SCOPED_TRACE(name);
        const Mesh& m = *BuiltinMesh(shape);
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.normals.size(), m.vertexCount());
        ASSERT_EQ(m.uvs.size(), m.vertexCount());
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const Vec3& a = m.positions[m.indices[t]];
            const Vec3& b = m.positions[m.indices[t + 1]];
            const Vec3& c = m.positions[m.indices[t + 2]];
            Vec3 geometric = glm::cross(b - a, c - a);
            if (glm::length(geometric) < 1e-9f) continue;  // collapsed at a pole
            // Outward is away from a point inside: the centre of these convex solids, a point
            // behind the flat ones.
            Vec3 inside = shape == PrimitiveShape::Plane ? Vec3(0, -1, 0)
                          : shape == PrimitiveShape::Quad ? Vec3(0, 0, 1)
                                                          : Vec3(0);
            Vec3 centroid = (a + b + c) / 3.0f;
            EXPECT_LT(glm::dot(geometric, centroid - inside), 0) << "triangle " << t / 3;
        }
    }
}

class MeshInstanceTest : public WorldFixture {};

TEST_F(MeshInstanceTest, SetUVsChangesOnlyThisObjectsInstance) {
    auto* a = world.CreateObject("A").AddComponent<MeshRenderer>();
    auto* b = world.CreateObject("B").AddComponent<MeshRenderer>();
    const std::vector<Vec2> shared = BuiltinMesh(PrimitiveShape::Box)->uvs;
    std::vector<Vec2> uvs = a->uv();
    ASSERT_EQ(uvs.size(), 24u);
    uvs[5] = Vec2(0.25f, 0.75f);
    EXPECT_TRUE(a->SetUVs(uvs));
    EXPECT_TRUE(a->hasOwnMesh());
    EXPECT_EQ(a->uv()[5], Vec2(0.25f, 0.75f));
    EXPECT_EQ(b->uv(), shared);
    EXPECT_EQ(BuiltinMesh(PrimitiveShape::Box)->uvs, shared);
    EXPECT_NE(a->mesh().id(), b->mesh().id());

    // A wrong count changes nothing.
    EXPECT_FALSE(a->SetUVs(std::vector<Vec2>(23)));
    EXPECT_EQ(a->uv()[5], Vec2(0.25f, 0.75f));
    EXPECT_FALSE(b->SetUVs({}));
    EXPECT_FALSE(b->hasOwnMesh());

    // A clone starts from the shared mesh, as a fresh component does.
    SceneObject& copy = world.Clone(a->object());
    EXPECT_EQ(copy.GetComponent<MeshRenderer>()->uv(), shared);
}

}  // namespace
}  // namespace pa::test
