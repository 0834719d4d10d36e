// Each input is written as a scene file and as a template file of a scratch asset folder that
// also holds sound content: a layer table, the shipped templates, the content tests' templates
// (references between their objects, nested instances, overrides) and a note asset. Whatever
// loads is brought to life for a few frames in a world with the services of a headless run. A
// ContentError is the expected outcome of bad input; any other exception, a crash or a
// sanitizer report is a finding.
//
// What stays the same from one input to the next is read once: the shipped scenes and templates
// are loaded at start-up and every input's loader looks up what they loaded (templates, sounds,
// animation controllers), so an input costs what is new in it. The scratch folder belongs in
// memory (scripts/fuzz points TMPDIR at /dev/shm).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/PlayServices.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"

namespace {

namespace fs = std::filesystem;

fs::path root;
// Holds every shipped asset, loaded once; never sees the fuzzed files.
std::unique_ptr<pa::ContentLoader> shipped;

void RemoveRoot() { fs::remove_all(root); }

// Loads every shipped scene and template once, so that their assets are in `loader`'s cache.
void LoadShippedContent(pa::ContentLoader& loader) {
    for (const char* folder : {"templates", "scenes"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json") continue;
            try {
                if (std::string(folder) == "scenes") loader.LoadScene(entry.path().stem().string());
                else loader.LoadTemplate(entry.path().lexically_relative(root).generic_string());
            } catch (const pa::ContentError&) {
                // The content tests' broken fixtures are among the seeds, not among these.
            }
        }
    }
}

void WriteFile(const fs::path& file, const uint8_t* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The services of a headless run, with the store in memory.
void AddHeadlessServices(pa::World& world, const pa::LayerTable& layers) {
    world.log().SetSink(nullptr);
    pa::InstallPlayServices(world, {.layers = layers});
}

// A few frames long enough for delayed and repeating calls to come due.
void RunFrames(pa::World& world) {
    for (int i = 0; i < 4; ++i) world.Frame(0.25f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    root = fs::temp_directory_path() / ("pa-fuzz-content-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(PA_SOURCE_ASSETS, root, fs::copy_options::recursive);
    fs::copy(PA_FUZZ_GOOD_CONTENT, root, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::atexit(RemoveRoot);
    shipped = std::make_unique<pa::ContentLoader>(root, pa::ContentLoader::LoadLayerTable(root));
    LoadShippedContent(*shipped);
    // One file, two names: each input is written once and read as a scene and as a template.
    WriteFile(root / "scenes" / "fuzz.json", nullptr, 0);
    fs::create_hard_link(root / "scenes" / "fuzz.json", root / "templates" / "fuzz.json");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const pa::LayerTable& layers = shipped->layers();
    WriteFile(root / "scenes" / "fuzz.json", data, size);

    bool sceneRefused = false;
    try {
        pa::ContentLoader loader = pa::ContentLoader::Sharing(*shipped);
        pa::ObjectTree scene = loader.LoadScene("fuzz");
        pa::World world;
        AddHeadlessServices(world, layers);
        world.Adopt(std::move(scene));
        RunFrames(world);
    } catch (const pa::ContentError&) {
        sceneRefused = true;
    }
    // Most mutations leave no JSON at all, and such bytes take the same path, up to the same
    // parse error, as a template: only their scene reading can find anything. Asking the parser
    // whether they are JSON costs less than a second failed reading.
    if (sceneRefused && !nlohmann::json::accept(data, data + size)) return 0;

    try {
        pa::ContentLoader loader = pa::ContentLoader::Sharing(*shipped);
        std::shared_ptr<const pa::Template> made = loader.LoadTemplate("templates/fuzz.json");
        pa::World world;
        AddHeadlessServices(world, layers);
        world.Clone(made->root());
        world.Clone(made->root());
        RunFrames(world);
    } catch (const pa::ContentError&) {
    }
    return 0;
}
