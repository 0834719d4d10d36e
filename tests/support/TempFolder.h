#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace pa::test {

// A scratch folder for what a test writes (content, a data folder, input timelines), removed
// afterwards.
struct TempFolder {
    std::filesystem::path path;
    explicit TempFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() /
               ("pa-test-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((path / relative).parent_path());
        std::ofstream(path / relative) << text;
    }

    // The game file every asset folder has, naming an empty start scene.
    void WriteGameFile() const {
        Write("game.json", R"({"startScene": "start"})");
        Write("scenes/start.json", R"({"objects": []})");
    }
};

}  // namespace pa::test
