/*
 * Chooses between the shared built-in mesh and this object's own copy. The copy is used only while
 * ownShape_ equals `shape`, so code may write the public field without telling anyone.
 */
#include "engine/render/MeshRenderer.h"

namespace pa {

const Mesh& MeshRenderer::mesh() const {
    if (own_ && ownShape_ == shape) return *own_;
    // The reference stays valid after the temporary pointer goes, because BuiltinMesh's static
    // table also holds the mesh.
    return *BuiltinMesh(shape);
}

Mesh& MeshRenderer::OwnMesh() {
    if (!own_ || ownShape_ != shape) {
        own_ = std::make_shared<Mesh>(*BuiltinMesh(shape));
        ownShape_ = shape;
    }
    return *own_;
}

bool MeshRenderer::SetUVs(const std::vector<Vec2>& uvs) {
    // Checked before OwnMesh, so a refused call makes no copy.
    if (uvs.size() != mesh().vertexCount()) return false;
    Mesh& m = OwnMesh();
    m.uvs = uvs;
    m.MarkChanged();
    return true;
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
    t.Field("shape", &MeshRenderer::shape);
    t.Field("color", &MeshRenderer::color);
    t.Field("texture", &MeshRenderer::texture);
    t.Field("textureScale", &MeshRenderer::textureScale);
    t.Field("emission", &MeshRenderer::emission);
    t.Field("castShadows", &MeshRenderer::castShadows);
    t.Field("receiveShadows", &MeshRenderer::receiveShadows);
}

PA_REGISTER_COMPONENT(MeshRenderer)

}  // namespace pa
