/*
 * Loads scenes and assets from one folder: an asset request is looked up in the caches, its path
 * is resolved, and the file goes to a ContentReader or to a registered loader. Reading a file may
 * ask for more assets, so ContentReader calls back into LoadTemplateFrom and LoadAssetFrom, and
 * loading_ holds the templates being read at that moment. Scenes are parsed anew on each call,
 * while templates and other assets are cached once complete. A ContentError from a nested file
 * gains a note of who asked for it on its way out.
 */
#include "engine/content/ContentLoader.h"

#include <algorithm>
#include <system_error>

#include "engine/content/ContentReader.h"
#include "engine/content/JsonFile.h"
#include "engine/core/AssetLoaders.h"
#include "engine/core/FieldContext.h"

namespace pa {

namespace fs = std::filesystem;

ContentLoader::ContentLoader(const fs::path& assetRoot)
    : folder_(assetRoot), layers_(LoadLayerTable(assetRoot)) {}

ContentLoader::ContentLoader(const fs::path& assetRoot, LayerTable layers)
    : folder_(assetRoot), layers_(std::move(layers)) {}

ContentLoader::ContentLoader(AssetFolder folder, LayerTable layers)
    : folder_(std::move(folder)), layers_(std::move(layers)) {}

ContentLoader ContentLoader::Sharing(const ContentLoader& shared) {
    // The folder is copied, not opened again: its root was made canonical once already.
    ContentLoader loader(shared.folder_, shared.layers_);
    loader.shared_ = &shared;
    return loader;
}

std::shared_ptr<const Asset> ContentLoader::Cached(const CacheKey& key) const {
    // Looks here first, then along shared_, so a loader made from one that itself shares still
    // finds what was loaded further up.
    for (const ContentLoader* at = this; at; at = at->shared_)
        if (auto hit = at->cache_.find(key); hit != at->cache_.end()) return hit->second;
    return nullptr;
}

LayerTable ContentLoader::LoadLayerTable(const fs::path& assetRoot) {
    AssetFolder folder(assetRoot);
    std::error_code ec;
    // A table that is not there means the default one; a table that is there but unusable throws
    // below, so it does not pass for a missing one.
    if (!fs::exists(folder.root() / "layers.json", ec)) return LayerTable();
    AssetFolder::Lookup found = folder.Locate("layers.json");
    if (!found) throw ContentError("layers.json", "", found.problem);
    return LayerTable::FromJson(ReadJsonFile(found.file, "layers.json"), "layers.json");
}

ObjectTree ContentLoader::LoadScene(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        throw ContentError(name, "", "not a scene name: expected the name of a file in scenes/ without \".json\"");
    std::string assetPath = "scenes/" + name + ".json";
    return ReadSceneFile(Locate(assetPath, nullptr), assetPath);
}

ObjectTree ContentLoader::LoadSceneFile(const fs::path& file, SceneFileAccess access) {
    std::error_code ec;
    fs::path canonical = fs::canonical(file, ec);
    if (ec) throw ContentError(file.string(), "", "missing file");
    if (!fs::is_regular_file(canonical, ec)) throw ContentError(file.string(), "", "not a file");
    // The test uses the resolved path, so a link in the folder that leads elsewhere counts as
    // outside. Errors name a file inside by its asset path and one outside by the path given.
    if (std::optional<std::string> assetPath = folder_.AssetPathOf(canonical))
        return ReadSceneFile(canonical, *assetPath);
    if (access != SceneFileAccess::AnyLocation)
        throw ContentError(file.string(), "",
                           "the scene file lies outside the asset folder " + root().string());
    return ReadSceneFile(canonical, file.string());
}

ObjectTree ContentLoader::ReadSceneFile(const fs::path& file, const std::string& assetPath) {
    nlohmann::json doc = ReadJsonFile(file, assetPath);
    ContentReader reader(*this, assetPath);
    return reader.ReadScene(doc);
}

std::shared_ptr<const Template> ContentLoader::LoadTemplate(const std::string& assetPath) {
    return LoadTemplateFrom(assetPath, nullptr);
}

std::shared_ptr<const Asset> ContentLoader::LoadAsset(std::type_index kind,
                                                      const std::string& assetPath) {
    return LoadAssetFrom(kind, assetPath, nullptr);
}

World::SceneSource ContentLoader::SceneSource() {
    return [this](const std::string& name) { return LoadScene(name); };
}

fs::path ContentLoader::Locate(const std::string& assetPath, const Site* site) const {
    AssetFolder::Lookup found = folder_.Locate(assetPath);
    if (found) return found.file;
    // A path that names no usable file is reported at the field that holds it; without a site the
    // error names the asset itself.
    if (site) throw ContentError(site->file, site->jsonPath, found.problem);
    throw ContentError(assetPath, "", found.problem);
}

std::shared_ptr<const Template> ContentLoader::LoadTemplateFrom(const std::string& assetPath,
                                                                const Site* site) {
    CacheKey key(typeid(Template), assetPath);
    // The cast needs no check: this method alone stores entries of the Template kind, as
    // LoadAssetFrom passes that kind on before it touches the cache.
    if (std::shared_ptr<const Asset> hit = Cached(key)) return std::static_pointer_cast<const Template>(hit);
    fs::path file = Locate(assetPath, site);
    // With loading_ holding x, a, b and b asking for a, the chain starts at a and reads "a -> b ->
    // a"; x only leads into the cycle and is left out. The cache cannot catch this, since a
    // template enters it only when finished.
    if (std::find(loading_.begin(), loading_.end(), assetPath) != loading_.end()) {
        std::string chain;
        for (auto it = std::find(loading_.begin(), loading_.end(), assetPath); it != loading_.end(); ++it)
            chain += *it + " -> ";
        std::string message = "template cycle: " + chain + assetPath;
        if (site) throw ContentError(site->file, site->jsonPath, message);
        throw ContentError(assetPath, "", message);
    }
    loading_.push_back(assetPath);
    struct PopOnExit {
        std::vector<std::string>& stack;
        // Runs on a throw as well; a path left behind would make a later load of that template
        // look like a cycle.
        ~PopOnExit() { stack.pop_back(); }
    } pop{loading_};
    try {
        nlohmann::json doc = ReadJsonFile(file, assetPath);
        ContentReader reader(*this, assetPath);
        auto made = std::make_shared<Template>();
        made->tree = reader.ReadTemplate(doc);
        made->path = assetPath;
        // Stored last, so a template that failed to read is not cached and the next request reads
        // it again.
        cache_[key] = made;
        return made;
    } catch (const ContentError& e) {
        throw Noted(e, site);
    }
}

std::shared_ptr<const Asset> ContentLoader::LoadAssetFrom(std::type_index kind,
                                                          const std::string& assetPath,
                                                          const Site* site) {
    if (kind == std::type_index(typeid(Template))) return LoadTemplateFrom(assetPath, site);
    CacheKey key(kind, assetPath);
    if (std::shared_ptr<const Asset> hit = Cached(key)) return hit;
    const AssetLoaders::Entry* loader = AssetLoaders::Find(kind);
    if (!loader) {
        std::string message = "no asset loader is registered for the kind of asset this field takes";
        if (site) throw ContentError(site->file, site->jsonPath, message);
        throw ContentError(assetPath, "", message);
    }
    fs::path file = Locate(assetPath, site);
    std::shared_ptr<Asset> asset;
    try {
        asset = loader->load(file, assetPath);
    } catch (const ContentError& e) {
        throw Noted(e, site);
    } catch (const std::exception& e) {
        // Other exceptions do not say which asset they concern, so they are wrapped in a
        // ContentError that does.
        throw Noted(ContentError(assetPath, "", "cannot load the " + loader->kindName + ": " + e.what()), site);
    }
    if (!asset)
        throw Noted(ContentError(assetPath, "", "the " + loader->kindName + " loader gave nothing"), site);
    asset->path = assetPath;
    cache_[key] = asset;
    return asset;
}

ContentError ContentLoader::Noted(const ContentError& e, const Site* site) {
    // Each level of loading adds one note, innermost first: an error in template b, asked for by
    // a, asked for by a scene, keeps its place in b and lists a, then the scene. An error already
    // placed in the asking file needs no note.
    if (!site || e.file() == site->file) return e;
    std::string from = site->file + (site->jsonPath.empty() ? "" : ": " + site->jsonPath);
    return ContentError(e.file(), e.jsonPath(), e.message() + " (loaded from " + from + ")");
}

std::vector<std::shared_ptr<const Asset>> ContentLoader::Loaded() const {
    std::vector<std::shared_ptr<const Asset>> assets;
    assets.reserve(cache_.size());
    for (const auto& [key, asset] : cache_) assets.push_back(asset);
    return assets;
}

}  // namespace pa
