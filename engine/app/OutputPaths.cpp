/*
 * Refuses a run whose output files would take the place of something it reads or keeps.
 * CheckOutputPaths gathers the kept paths, then tests each given output against them and against
 * the outputs before it. The comparison works on resolved paths first and on file identity second,
 * so different spellings and links of one file are matched. It has to happen before an output is
 * opened, since opening one could already destroy what it protects.
 */
#include "engine/app/OutputPaths.h"

#include <stdexcept>
#include <system_error>

#include "engine/app/RunOptions.h"
#include "engine/core/Quote.h"
#include "engine/store/IntStore.h"

namespace pa {

namespace fs = std::filesystem;

namespace {

// The path with every link of the part that exists followed and "." and ".." gone.
fs::path Resolved(const fs::path& path) {
    // The error_code overloads keep an unresolvable path from throwing. The fallback only tidies
    // the text: it removes "." and ".." without following links.
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (ec) return path.lexically_normal();
    fs::path resolved = fs::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal() : resolved;
}

// Compares whole path components, so "/a/assets2" does not lie under "/a/assets", as a plain
// string prefix test would claim.
bool Under(const fs::path& path, const fs::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;  // a trailing separator
        if (p == path.end() || *p != *f) return false;
    }
    return true;
}

// The same file or folder under another name (a hard link, a bind mount), when both exist.
bool Same(const fs::path& a, const fs::path& b) {
    // A path that does not exist yet gives false here, so a new output file is judged by its
    // resolved name alone.
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

}  // namespace

std::string OverwriteProblem(const fs::path& output, const std::vector<KeptPath>& kept) {
    const fs::path out = Resolved(output);
    for (const KeptPath& k : kept) {
        if (k.path.empty()) continue;
        const fs::path keep = Resolved(k.path);
        if (out == keep || Same(out, keep)) return "is " + k.what;
        if (!k.folder) continue;
        if (Under(out, keep)) return "is in " + k.what;
        // The resolved names may differ although a parent is the kept folder itself, for example
        // through a bind mount, so each parent is compared by identity. The walk stops before the
        // root.
        for (fs::path up = out.parent_path(); !up.empty() && up != up.root_path(); up = up.parent_path())
            if (Same(up, keep)) return "is in " + k.what;
    }
    return {};
}

std::vector<KeptPath> KeptPaths(const RunOptions& options, const fs::path& assetRoot, const fs::path& dataDir) {
    std::vector<KeptPath> kept;
    if (!dataDir.empty()) {
        const fs::path store = dataDir / IntStore::FileName;
        kept.push_back({store, "the store", false});
        // The suffix is added to the full file name, and suffix + 1 drops the dash for the
        // message: "-wal" gives "the store's wal file".
        for (const char* suffix : {"-wal", "-shm", "-journal"})
            kept.push_back({store.string() + suffix, "the store's " + std::string(suffix + 1) + " file", false});
    }
    if (!options.inputFile.empty()) kept.push_back({options.inputFile, "the --input file", false});
    if (!options.sceneFile.empty()) kept.push_back({options.sceneFile, "the --scene-file file", false});
    if (!assetRoot.empty()) kept.push_back({assetRoot, "the asset folder", true});
    return kept;
}

void CheckOutputPaths(const RunOptions& options, const fs::path& assetRoot, const fs::path& dataDir) {
    const std::vector<KeptPath> kept = KeptPaths(options, assetRoot, dataDir);
    std::vector<KeptPath> earlier;  // the outputs already checked, which the next may not repeat
    const std::pair<const char*, const std::string*> outputs[] = {
        {"--trace", &options.traceFile}, {"--screenshot", &options.screenshot}, {"--record", &options.recordFile}};
    for (const auto& [option, path] : outputs) {
        if (path->empty()) continue;
        std::string problem = OverwriteProblem(*path, kept);
        if (problem.empty()) problem = OverwriteProblem(*path, earlier);
        if (!problem.empty())
            throw std::runtime_error(std::string(option) + " " + Quote(*path, 200) + " " + problem +
                                     ": a file the run writes may not take the place of one it reads or keeps");
        // With --trace out.txt and --screenshot ./out.txt, the screenshot is refused because it
        // "is the --trace file".
        earlier.push_back({*path, "the " + std::string(option) + " file", false});
    }
}

}  // namespace pa
