#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Texture.h"

namespace pa {

// Draws a built-in shape with the object's transform: a colour, optionally a texture, lit by
// the scene's light. Objects share one mesh per shape until one asks for its own instance (by
// changing its texture coordinates); the shared mesh never changes.
class MeshRenderer : public Component {
public:
    PrimitiveShape shape = PrimitiveShape::Box;
    Color color{1, 1, 1, 1};   // an alpha below 1 draws the object see-through
    TextureRef texture;         // multiplied with the colour; none draws the colour alone
    Vec2 textureScale{1, 1};    // repeats the texture across the surface
    float emission = 0;         // 0 lit normally .. 1 shows its colour at full strength (glow)
    bool castShadows = true;
    bool receiveShadows = true;

    // The mesh drawn for this object: its own instance once it has one, else the shared one.
    const Mesh& mesh() const;
    bool hasOwnMesh() const { return own_ != nullptr; }
    // A copy of the texture coordinates of the mesh drawn for this object.
    std::vector<Vec2> uv() const { return mesh().uvs; }
    // Replaces this object's texture coordinates, making its own mesh instance first; other
    // objects keep theirs. Needs one coordinate per vertex: with any other count nothing is
    // changed and the call returns false.
    bool SetUVs(const std::vector<Vec2>& uvs);
    // This object's own instance, made on first use.
    Mesh& OwnMesh();
    // Goes back to the shared mesh of `shape`.
    void ResetMesh() { own_.reset(); }

    static void Describe(TypeBuilder<MeshRenderer>& t);

private:
    std::shared_ptr<Mesh> own_;
    // The shape the own instance was made from: a change of `shape` drops it.
    PrimitiveShape ownShape_ = PrimitiveShape::Box;
};

}  // namespace pa
