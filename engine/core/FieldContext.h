#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>

namespace pa {

class Asset;
class SceneObject;

// A content error: names the file, the JSON path inside it and what was expected.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string jsonPath, std::string message)
        : std::runtime_error(Format(file, jsonPath, message)),
          file_(std::move(file)),
          jsonPath_(std::move(jsonPath)),
          message_(std::move(message)) {}

    const std::string& file() const { return file_; }
    const std::string& jsonPath() const { return jsonPath_; }
    const std::string& message() const { return message_; }

private:
    static std::string Format(const std::string& file, const std::string& path,
                              const std::string& message) {
        std::string s = file.empty() ? std::string("<content>") : file;
        // A path is made of the file's own keys, which may be any length.
        if (!path.empty()) s += ": " + (path.size() > 200 ? path.substr(0, 200) + "..." : path);
        return s + ": " + message;
    }
    std::string file_, jsonPath_, message_;
};

// What a field reader may ask of the content loader while it fills one component.
class FieldContext {
public:
    virtual ~FieldContext() = default;

    // Throws a ContentError for `jsonPath` of the file being read.
    [[noreturn]] virtual void Fail(const std::string& jsonPath, const std::string& message) = 0;

    // Runs `fixup` once every object of the file exists (references are resolved then).
    virtual void Defer(std::function<void()> fixup) = 0;

    // The object that a reference string names inside the file being read ("@Body/Weapon").
    // Fails with a clear message when there is none.
    virtual SceneObject& ResolveObject(const std::string& reference,
                                       const std::string& jsonPath) = 0;

    // Loads (or finds in the cache) an asset of the given kind by its path under the asset root.
    virtual std::shared_ptr<const Asset> LoadAsset(std::type_index kind, const std::string& path,
                                                   const std::string& jsonPath) = 0;

    // Index of a named layer; fails for an unknown name.
    virtual int LayerIndex(const std::string& name, const std::string& jsonPath) = 0;

    // Fails unless `name` names a scene of the asset folder (scenes/NAME.json).
    virtual void CheckSceneName(const std::string& name, const std::string& jsonPath) = 0;
};

}  // namespace pa
