#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/AssetFolder.h"
#include "engine/core/Asset.h"
#include "engine/core/FieldContext.h"
#include "engine/core/LayerTable.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/World.h"

namespace pa {

// Where a scene file given by its file-system path may lie.
enum class SceneFileAccess {
    InsideAssetRoot,  // like every other content file
    AnyLocation,      // for a scene file the user names explicitly; what it refers to stays inside
};

// Loads content from one asset folder: scenes, templates and, through the registered asset
// loaders, every other kind of asset. Loaded assets are cached by path and shared.
//
// Every load is all-or-nothing: it either returns a complete result or throws ContentError
// naming the file, the JSON path and what was expected. See docs/content.md for the format.
class ContentLoader {
public:
    // Reads `layers.json` from the root; without one, only layer 0 "Default" is named.
    explicit ContentLoader(const std::filesystem::path& assetRoot);
    // Uses `layers` instead of reading `layers.json`.
    ContentLoader(const std::filesystem::path& assetRoot, LayerTable layers);

    // The layer table of `assetRoot/layers.json` (the default table when there is none).
    static LayerTable LoadLayerTable(const std::filesystem::path& assetRoot);

    // `scenes/NAME.json` as a new detached tree; NAME is a file name without ".json".
    ObjectTree LoadScene(const std::string& name);
    // A scene file named by its file-system path (for a scene given on the command line).
    ObjectTree LoadSceneFile(const std::filesystem::path& file,
                             SceneFileAccess access = SceneFileAccess::InsideAssetRoot);
    // A template by its asset path ("templates/crate.json"), loaded once and then shared.
    std::shared_ptr<const Template> LoadTemplate(const std::string& assetPath);
    // An asset of any kind with a registered loader (or a Template), loaded once and shared.
    std::shared_ptr<const Asset> LoadAsset(std::type_index kind, const std::string& assetPath);
    template <class T>
    std::shared_ptr<const T> Load(const std::string& assetPath) {
        return std::static_pointer_cast<const T>(LoadAsset(typeid(T), assetPath));
    }

    // A loader of `shared`'s folder and layers that takes what `shared` has already loaded from
    // there instead of reading it again, and keeps what it loads itself to itself: `shared` is
    // only looked up, never changed. For a harness that loads one file after another against a
    // folder that otherwise stays as it was, where copying the whole cache for every file would
    // cost more than the file. `shared` must outlive the loader.
    static ContentLoader Sharing(const ContentLoader& shared);
    // Every asset this loader has loaded itself so far.
    std::vector<std::shared_ptr<const Asset>> Loaded() const;

    const LayerTable& layers() const { return layers_; }
    const std::filesystem::path& root() const { return folder_.root(); }

    // Loads scenes by name for World::SetSceneSource; this loader must outlive the world's use.
    World::SceneSource SceneSource();

private:
    friend class ContentReader;

    // The place in a content file that asked for an asset, for messages.
    struct Site {
        std::string file;
        std::string jsonPath;
    };

    using CacheKey = std::pair<std::type_index, std::string>;

    ContentLoader(AssetFolder folder, LayerTable layers);

    // What this loader or the one it shares has loaded under `key`; null when neither has.
    std::shared_ptr<const Asset> Cached(const CacheKey& key) const;
    std::shared_ptr<const Asset> LoadAssetFrom(std::type_index kind, const std::string& assetPath,
                                               const Site* site);
    std::shared_ptr<const Template> LoadTemplateFrom(const std::string& assetPath, const Site* site);
    std::filesystem::path Locate(const std::string& assetPath, const Site* site) const;
    // A problem found while reading a file that another file asked for: it keeps where it is,
    // and says who asked, so that a scene's error inside one of its templates can be traced.
    static ContentError Noted(const ContentError& e, const Site* site);
    ObjectTree ReadSceneFile(const std::filesystem::path& file, const std::string& assetPath);

    AssetFolder folder_;
    LayerTable layers_;
    std::map<CacheKey, std::shared_ptr<const Asset>> cache_;
    const ContentLoader* shared_ = nullptr;
    // Templates being read, outermost first: one that is already on the way is a cycle.
    std::vector<std::string> loading_;
};

}  // namespace pa
