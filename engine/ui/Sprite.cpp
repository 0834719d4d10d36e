/*
 * Loads a picture file into a texture and wraps it in a sprite; any std::exception on the way is
 * rethrown as a ContentError carrying the asset path.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/AssetLoaders.h"
#include "engine/core/FieldContext.h"

namespace pa {

namespace {

std::shared_ptr<Asset> LoadSpriteAsset(const std::filesystem::path& file, const std::string& assetPath) {
    try {
        auto texture = Texture::LoadFile(file.string());
        texture->path = assetPath;
        // UI pictures are drawn whole: clamping keeps their edges from bleeding round.
        texture->repeat = false;
        auto sprite = Sprite::FromTexture(std::move(texture));
        sprite->path = assetPath;
        return sprite;
    } catch (const std::exception& e) {
        throw ContentError(assetPath, "", e.what());
    }
}

}  // namespace

// A null texture is accepted and leaves the path untouched. The path is read before the move,
// which empties the pointer.
std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<const Texture> texture) {
    auto s = std::make_shared<Sprite>();
    if (texture) s->path = texture->path;
    s->texture = std::move(texture);
    return s;
}

PA_REGISTER_ASSET_LOADER(Sprite, "sprite", LoadSpriteAsset)

}  // namespace pa
