#pragma once

#include <memory>

#include "engine/core/Asset.h"
#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace pa {

// A picture for UI images: a texture, or a rectangle of one (texture coordinates, lower left
// and upper right). Content names it by the picture's path ("textures/avatar-vex.png").
class Sprite : public Asset {
public:
    std::shared_ptr<const Texture> texture;
    Vec2 uvMin{0, 0};
    Vec2 uvMax{1, 1};

    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<const Texture> texture);
};

using SpriteRef = AssetRef<Sprite>;

}  // namespace pa
