// Each input is written as an asset folder's layers.json and as its game.json, and read as the
// game reads them when it starts. A ContentError naming the file is the expected outcome of bad
// input; anything else escaping, or a crash, is a finding.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/content/AssetFolder.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/GameFile.h"
#include "engine/core/FieldContext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path root = fs::temp_directory_path() / ("pa-fuzz-game-files-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "main-menu.json") << R"({"objects": []})";
    for (const char* name : {"layers.json", "game.json"})
        std::ofstream(root / name, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        pa::ContentLoader content(root);
        (void)content.layers();
    } catch (const pa::ContentError& e) {
        if (e.file() != "layers.json") __builtin_trap();
    }
    try {
        const std::string start = pa::ReadStartScene(pa::AssetFolder(root));
        if (start.empty() || start.find('/') != std::string::npos) __builtin_trap();
    } catch (const pa::ContentError& e) {
        if (e.file() != "game.json") __builtin_trap();
    }
    fs::remove_all(root, ec);
    return 0;
}
