#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Asset.h"

namespace pa {

// How each kind of asset is read from its file. The content loader finds the loader by the
// kind a field asks for; modules register theirs (sounds, textures, sprites) with
// PA_REGISTER_ASSET_LOADER. A loader throws ContentError (naming `assetPath`) on bad data.
using AssetLoadFn = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file,
                                                         const std::string& assetPath)>;

class AssetLoaders {
public:
    struct Entry {
        std::string kindName;  // "sound", "texture": for messages
        AssetLoadFn load;
    };
    static void Register(std::type_index kind, std::string kindName, AssetLoadFn load);
    static const Entry* Find(std::type_index kind);
};

namespace detail {
struct AssetLoaderRegistrar {
    AssetLoaderRegistrar(std::type_index kind, std::string kindName, AssetLoadFn load) {
        AssetLoaders::Register(kind, std::move(kindName), std::move(load));
    }
};
}  // namespace detail

}  // namespace pa

#define PA_REGISTER_ASSET_LOADER(Type, kindName, loadFn)                                     \
    namespace {                                                                              \
    [[maybe_unused]] const ::pa::detail::AssetLoaderRegistrar paAssetLoader_##Type(typeid(Type), kindName, loadFn); \
    }
