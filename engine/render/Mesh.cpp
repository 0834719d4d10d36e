/*
 * Gives meshes their identity and copy rules, and measures their bounds. Constructing or
 * copy-constructing draws a fresh id, while assignment keeps the target's id and raises its
 * version.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace pa {

namespace {
std::uint64_t NextMeshId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

Mesh::Mesh(const Mesh& other)
    : positions(other.positions),
      normals(other.normals),
      uvs(other.uvs),
      indices(other.indices),
      id_(NextMeshId()) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        positions = other.positions;
        normals = other.normals;
        uvs = other.uvs;
        indices = other.indices;
        MarkChanged();
    }
    return *this;
}

Vec3 Mesh::boundsMin() const {
    if (positions.empty()) return Vec3(0);
    // Starts from a real vertex, since starting from zero would stretch the box to the origin for
    // a mesh lying wholly to one side.
    Vec3 m = positions.front();
    for (const Vec3& p : positions) m = glm::min(m, p);
    return m;
}

Vec3 Mesh::boundsMax() const {
    if (positions.empty()) return Vec3(0);
    Vec3 m = positions.front();
    for (const Vec3& p : positions) m = glm::max(m, p);
    return m;
}

}  // namespace pa
