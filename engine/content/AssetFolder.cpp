/*
 * Turns asset paths into files and files back into asset paths. A path is judged first as text,
 * without touching the disk, and only then looked up and its links resolved. Both directions
 * measure against the canonical root fixed by the constructor, so like is compared with like. A
 * bad root throws, while a bad path comes back as a problem in words.
 */
#include "engine/content/AssetFolder.h"

#include <algorithm>
#include <system_error>

#include "engine/core/FieldContext.h"
#include "engine/core/LateFiles.h"

namespace pa {

namespace fs = std::filesystem;

AssetFolder::AssetFolder(const fs::path& root) {
    std::error_code ec;
    root_ = fs::canonical(root, ec);
    if (ec || !fs::is_directory(root_, ec))
        throw ContentError(root.string(), "", "asset folder not found");
}

std::string AssetFolder::SyntaxProblem(std::string_view assetPath) {
    if (assetPath.empty()) return "an empty asset path";
    if (assetPath.find('\0') != std::string_view::npos)
        return "an asset path cannot contain a NUL character";
    if (assetPath.front() == '/')
        return "an absolute path is not allowed: asset paths are relative to the asset folder";
    // Judges whole parts between slashes: "a//b" and "a/" each yield an empty part and are
    // refused, while "a..b" passes.
    size_t start = 0;
    while (true) {
        size_t slash = assetPath.find('/', start);
        std::string_view part = assetPath.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (part == "..") return "\"..\" is not allowed: asset paths cannot leave the asset folder";
        if (part.empty() || part == ".")
            return "expected a plain relative path such as \"templates/crate.json\"";
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return {};
}

// Compares path components, not characters: under the root /data/assets, the file /data/assets2/x
// differs at the last root component and is outside. The root itself does not count as inside.
// `canonical` must have its links resolved already, or the answer means nothing.
bool AssetFolder::Contains(const fs::path& canonical) const {
    auto [rootEnd, _] = std::mismatch(root_.begin(), root_.end(), canonical.begin(), canonical.end());
    return rootEnd == root_.end() && canonical != root_;
}

AssetFolder::Lookup AssetFolder::Locate(std::string_view assetPath) const {
    if (std::string problem = SyntaxProblem(assetPath); !problem.empty()) return {{}, problem};
    std::error_code ec;
    fs::path full = root_ / fs::path(std::string(assetPath));
    // exists() follows links, so a link whose target is gone is reported as missing.
    if (!fs::exists(full, ec)) {
        // Fetched when first needed (the browser's music): its loader waits for it.
        if (ArrivesLater(assetPath)) return {full, {}};
        std::string problem = "missing file \"" + std::string(assetPath) + "\"";
        // The sounds are not kept in the source tree: a checkout that was never built has none.
        if (assetPath.rfind("audio/", 0) == 0)
            problem += " (the build makes the sounds: build the game first, e.g. scripts/build release)";
        return {{}, problem};
    }
    fs::path canonical = fs::canonical(full, ec);
    if (ec) return {{}, "cannot resolve \"" + std::string(assetPath) + "\": " + ec.message()};
    // The lexical rules above keep a path inside; a link inside the folder could still point out.
    if (!Contains(canonical))
        return {{}, "\"" + std::string(assetPath) + "\" leads outside the asset folder through a link"};
    if (!fs::is_regular_file(canonical, ec)) return {{}, "\"" + std::string(assetPath) + "\" is not a file"};
    return {canonical, {}};
}

// Goes by where the file really lies: a link inside the folder gives its target's path.
std::optional<std::string> AssetFolder::AssetPathOf(const fs::path& file) const {
    std::error_code ec;
    fs::path canonical = fs::canonical(file, ec);
    if (ec || !Contains(canonical)) return std::nullopt;
    return canonical.lexically_relative(root_).generic_string();
}

}  // namespace pa
