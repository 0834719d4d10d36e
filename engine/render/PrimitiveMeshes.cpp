/*
 * Generates the built-in shapes and hands them out as shared meshes. Each builder appends vertices
 * with outward normals, joins them into triangles without caring about the winding, and calls
 * OrientTriangles last to settle it from those normals. BuiltinMesh runs the builders at their
 * default detail and keeps the results, so code that wants to edit a mesh must copy it first.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <array>
#include <cmath>
#include <numbers>

namespace pa {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Grows the three lists together, so that one index is good for all of them.
void AddVertex(Mesh& m, Vec3 p, Vec3 n, Vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
}

void AddQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // a-b-c-d go round the quad.
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A surface of revolution about y: `profile` gives (radius, y, normal radius part, normal y
// part) from the bottom up; each ring gets segments + 1 vertices so the seam has its own uvs.
void AddLathe(Mesh& m, const std::vector<std::array<float, 4>>& profile, int segments, float vFrom,
              float vTo) {
    // Indices count from the vertices already there, so a lathe can be added to a mesh that has
    // other parts.
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    const auto rows = profile.size();
    for (size_t r = 0; r < rows; ++r) {
        auto [radius, y, nr, ny] = profile[r];
        // v advances evenly by row, not by distance along the profile: the default capsule has 18
        // rows, so its long straight side gets just 1/17 of the range. A single row takes vFrom,
        // avoiding a division by zero.
        float v = rows > 1 ? vFrom + (vTo - vFrom) * static_cast<float>(r) / static_cast<float>(rows - 1) : vFrom;
        // The last vertex repeats the first one's place with u = 1. Joining back to the first, at
        // u = 0, would squeeze the whole texture backwards into the last segment.
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * Pi * static_cast<float>(s) / static_cast<float>(segments);
            // The seam lies at -z, and u grows towards +x, which it reaches at 0.25.
            float cx = std::sin(a), cz = -std::cos(a);
            AddVertex(m, Vec3(radius * cx, y, radius * cz), glm::normalize(Vec3(nr * cx, ny, nr * cz)),
                      Vec2(static_cast<float>(s) / static_cast<float>(segments), v));
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r + 1 < rows; ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // With 24 segments the stride is 25, so the first quad of a fresh mesh is 0, 1, 26,
            // 25.
            std::uint32_t a = base + r * stride + s;
            AddQuad(m, a, a + 1, a + 1 + stride, a + stride);
        }
}

// A disc has its own rim vertices, even where it meets a side, because its flat normal differs
// from the side's and the edge must stay sharp. The rim's repeated last vertex lets the final
// triangle use centre + 2 + s like the others.
void AddDisc(Mesh& m, float y, float radius, bool up, int segments) {
    const auto centre = static_cast<std::uint32_t>(m.positions.size());
    Vec3 n(0, up ? 1.0f : -1.0f, 0);
    AddVertex(m, Vec3(0, y, 0), n, Vec2(0.5f));
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * Pi * static_cast<float>(s) / static_cast<float>(segments);
        float cx = std::sin(a), cz = -std::cos(a);
        AddVertex(m, Vec3(radius * cx, y, radius * cz), n, Vec2(0.5f + 0.5f * cx, 0.5f + 0.5f * cz));
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s)
        m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
}

}  // namespace

void OrientTriangles(Mesh& m) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec3& a = m.positions[m.indices[i]];
        const Vec3& b = m.positions[m.indices[i + 1]];
        const Vec3& c = m.positions[m.indices[i + 2]];
        // Only the sign of the dot product matters, so the sum needs no normalising.
        Vec3 n = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
        // A front-facing triangle has its cross product against its normals, so a positive dot
        // means it is backwards, and swapping two corners turns it round. MakePlane's first
        // triangle gives a cross of (0, -1, 0) against normals of +y, so it is kept. Triangles
        // collapsed at a pole come out near zero and cover no area either way.
        if (glm::dot(glm::cross(b - a, c - a), n) > 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
}

Mesh MakeBox() {
    struct V {
        Vec3 p;
        Vec2 uv;
    };
    constexpr float h = 0.5f;
    // Vertex order as documented in the header.
    const std::array<V, 24> v = {{
        {{-h, -h, -h}, {0, 0}}, {{h, -h, -h}, {1, 0}}, {{-h, h, -h}, {0, 1}}, {{h, h, -h}, {1, 1}},
        {{-h, h, h}, {0, 1}},   {{h, h, h}, {1, 1}},   {{-h, -h, h}, {1, 0}}, {{h, -h, h}, {0, 0}},
        {{-h, h, -h}, {0, 0}},  {{h, h, -h}, {1, 0}},  {{-h, h, h}, {1, 1}},  {{h, h, h}, {0, 1}},
        {{-h, -h, h}, {0, 0}},  {{-h, -h, -h}, {0, 1}}, {{h, -h, -h}, {1, 1}}, {{h, -h, h}, {1, 0}},
        {{h, -h, -h}, {0, 0}},  {{h, h, -h}, {0, 1}},  {{h, h, h}, {1, 1}},   {{h, -h, h}, {1, 0}},
        {{-h, -h, h}, {0, 0}},  {{-h, h, h}, {0, 1}},  {{-h, h, -h}, {1, 1}}, {{-h, -h, -h}, {1, 0}},
    }};
    // Each face as lower left, lower right, upper right, upper left (round the quad).
    const std::array<std::array<std::uint32_t, 4>, 6> faces = {{
        {0, 1, 3, 2}, {8, 9, 5, 4}, {7, 6, 10, 11}, {12, 15, 14, 13}, {16, 19, 18, 17}, {20, 23, 22, 21},
    }};
    // In the same order as `faces`: the loop below uses one index for both.
    const std::array<Vec3, 6> normals = {Vec3(0, 0, -1), Vec3(0, 1, 0), Vec3(0, 0, 1),
                                         Vec3(0, -1, 0), Vec3(1, 0, 0), Vec3(-1, 0, 0)};
    Mesh m;
    m.positions.resize(24);
    m.normals.resize(24);
    m.uvs.resize(24);
    // Each of the 24 indices stands in exactly one face, so this fills every slot made above.
    for (size_t f = 0; f < faces.size(); ++f)
        for (std::uint32_t i : faces[f]) {
            m.positions[i] = v[i].p;
            m.uvs[i] = v[i].uv;
            m.normals[i] = normals[f];
        }
    for (const auto& f : faces) AddQuad(m, f[0], f[1], f[2], f[3]);
    OrientTriangles(m);
    return m;
}

Mesh MakeSphere(int segments, int rings) {
    std::vector<std::array<float, 4>> profile;
    for (int r = 0; r <= rings; ++r) {
        // Runs from the bottom pole to the top; with 16 rings, row 8 is the equator at radius 0.5.
        // `rings` and `segments` must be at least 1, as both are divided by.
        float a = -Pi / 2 + Pi * static_cast<float>(r) / static_cast<float>(rings);
        float c = std::cos(a), s = std::sin(a);
        profile.push_back({0.5f * c, 0.5f * s, c, s});
    }
    Mesh m;
    AddLathe(m, profile, segments, 0, 1);
    OrientTriangles(m);
    return m;
}

Mesh MakeCapsule(int segments, int capRings) {
    std::vector<std::array<float, 4>> profile;
    constexpr float r = 0.5f, half = 0.5f;  // half the straight part
    for (int i = 0; i <= capRings; ++i) {
        float a = -Pi / 2 + (Pi / 2) * static_cast<float>(i) / static_cast<float>(capRings);
        profile.push_back({r * std::cos(a), -half + r * std::sin(a), std::cos(a), std::sin(a)});
    }
    // Repeats the equator angle that ended the lower cap, now at y = 0.5 instead of -0.5. The band
    // between these two rows is the straight side, with normals pointing straight out at both
    // ends.
    for (int i = 0; i <= capRings; ++i) {
        float a = (Pi / 2) * static_cast<float>(i) / static_cast<float>(capRings);
        profile.push_back({r * std::cos(a), half + r * std::sin(a), std::cos(a), std::sin(a)});
    }
    Mesh m;
    AddLathe(m, profile, segments, 0, 1);
    OrientTriangles(m);
    return m;
}

Mesh MakeCylinder(int segments) {
    Mesh m;
    AddLathe(m, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, segments, 0, 1);
    AddDisc(m, 1, 0.5f, true, segments);
    AddDisc(m, -1, 0.5f, false, segments);
    OrientTriangles(m);
    return m;
}

Mesh MakeCone(int segments) {
    // The side's normals lean up by the slope: radius 0.5 over height 1.
    const float ny = 0.5f, nr = 1.0f;
    Mesh m;
    // The tip is a ring of radius 0, not one vertex, so each segment keeps its own normal there.
    // AddLathe normalises the (1, 0.5) slope.
    AddLathe(m, {{0.5f, -0.5f, nr, ny}, {0.0f, 0.5f, nr, ny}}, segments, 0, 1);
    AddDisc(m, -0.5f, 0.5f, false, segments);
    OrientTriangles(m);
    return m;
}

Mesh MakePlane() {
    Mesh m;
    const Vec3 n(0, 1, 0);
    AddVertex(m, {-0.5f, 0, -0.5f}, n, {0, 0});
    AddVertex(m, {0.5f, 0, -0.5f}, n, {1, 0});
    AddVertex(m, {0.5f, 0, 0.5f}, n, {1, 1});
    AddVertex(m, {-0.5f, 0, 0.5f}, n, {0, 1});
    AddQuad(m, 0, 1, 2, 3);
    OrientTriangles(m);
    return m;
}

Mesh MakeQuad() {
    Mesh m;
    const Vec3 n(0, 0, -1);
    AddVertex(m, {-0.5f, -0.5f, 0}, n, {0, 0});
    AddVertex(m, {0.5f, -0.5f, 0}, n, {1, 0});
    AddVertex(m, {0.5f, 0.5f, 0}, n, {1, 1});
    AddVertex(m, {-0.5f, 0.5f, 0}, n, {0, 1});
    AddQuad(m, 0, 1, 2, 3);
    OrientTriangles(m);
    return m;
}

// The first call builds all the shapes, whichever one it asks for. The table must follow the order
// of PrimitiveShape, because the enum value is the index.
std::shared_ptr<const Mesh> BuiltinMesh(PrimitiveShape shape) {
    // Built once each, on first use, and never changed afterwards.
    static const std::array<std::shared_ptr<const Mesh>, 7> meshes = {
        std::make_shared<const Mesh>(MakeBox()),      std::make_shared<const Mesh>(MakeSphere()),
        std::make_shared<const Mesh>(MakeCapsule()),  std::make_shared<const Mesh>(MakeCylinder()),
        std::make_shared<const Mesh>(MakeCone()),     std::make_shared<const Mesh>(MakePlane()),
        std::make_shared<const Mesh>(MakeQuad())};
    auto i = static_cast<size_t>(shape);
    // A value beyond the table gets the box, so the result is never null.
    return i < meshes.size() ? meshes[i] : meshes[0];
}

}  // namespace pa
