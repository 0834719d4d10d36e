#include "engine/content/CheckContent.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/content/ContentLoader.h"
#include "engine/content/GameFile.h"

namespace pa {

namespace fs = std::filesystem;

namespace {

// The .json files under `folder` (all depths when `recursive`), in a stable order.
std::vector<fs::path> JsonFiles(const fs::path& folder, bool recursive, std::vector<ContentError>& problems) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    auto take = [&](const fs::directory_entry& entry) {
        std::error_code e;
        if (entry.path().extension() == ".json" && !entry.is_directory(e)) files.push_back(entry.path());
    };
    if (recursive) {
        for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            take(*it);
    } else {
        for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
            take(*it);
    }
    if (ec) problems.emplace_back(folder.string(), "", "cannot list the folder: " + ec.message());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::vector<ContentError> CheckContent(const fs::path& assetRoot) {
    std::vector<ContentError> problems;
    std::optional<AssetFolder> folder;
    try {
        folder.emplace(assetRoot);
    } catch (const ContentError& e) {
        return {e};
    }
    // A broken layer table is one problem; the rest is still checked against the default table.
    LayerTable layers;
    try {
        layers = ContentLoader::LoadLayerTable(folder->root());
    } catch (const ContentError& e) {
        problems.push_back(e);
    }
    ContentLoader loader(folder->root(), layers);
    try {
        ReadStartScene(*folder);
    } catch (const ContentError& e) {
        problems.push_back(e);
    }

    auto check = [&](const fs::path& file, auto load) {
        // Lexically, not canonically: a link out of the folder must be reported, not followed.
        std::string assetPath = file.lexically_relative(folder->root()).generic_string();
        try {
            load(assetPath);
        } catch (const ContentError& e) {
            problems.push_back(e);
        } catch (const std::exception& e) {
            problems.emplace_back(assetPath, "", e.what());
        }
    };
    // Templates first: a scene that fails inside a template then repeats a problem already
    // listed, and is dropped below.
    for (const fs::path& file : JsonFiles(folder->root() / "templates", true, problems))
        check(file, [&](const std::string& assetPath) { loader.LoadTemplate(assetPath); });
    for (const fs::path& file : JsonFiles(folder->root() / "scenes", false, problems))
        check(file, [&](const std::string&) { loader.LoadScene(file.stem().string()); });
    // What the game decodes only when it first draws it is decoded here, so that a damaged
    // picture is found before a player meets it.
    for (const std::shared_ptr<const Asset>& asset : loader.Loaded()) {
        try {
            asset->Complete();
        } catch (const ContentError& e) {
            problems.push_back(e);
        } catch (const std::exception& e) {
            problems.emplace_back(asset->path, "", e.what());
        }
    }

    std::vector<ContentError> unique;
    for (const ContentError& e : problems) {
        bool seen = std::any_of(unique.begin(), unique.end(), [&](const ContentError& u) {
            return u.file() == e.file() && u.jsonPath() == e.jsonPath();
        });
        if (!seen) unique.push_back(e);
    }
    return unique;
}

}  // namespace pa
