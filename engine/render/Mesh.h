#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace pa {

// Triangles with a position, normal and texture coordinate per vertex. A copy is a new mesh
// (with its own id), so an object can own an instance of a shared mesh and change it freely.
//
// Triangles wind counter-clockwise as seen from their front (outside) on screen; with our
// left-handed axes that is cross(b - a, c - a) pointing into the surface.
class Mesh {
public:
    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;

    size_t vertexCount() const { return positions.size(); }

    // Unique for the life of the process; the renderer keeps GPU copies by it.
    std::uint64_t id() const { return id_; }
    // Bumped by every change made through MarkChanged, so GPU copies are refreshed.
    std::uint64_t version() const { return version_; }
    void MarkChanged() { ++version_; }

    // Bounding box of the positions (zero when empty).
    Vec3 boundsMin() const;
    Vec3 boundsMax() const;

private:
    std::uint64_t id_;
    std::uint64_t version_ = 0;
};

}  // namespace pa
