#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldContext.h"
#include "engine/core/ObjectTree.h"

namespace pa {

class Component;
class ComponentType;
class ContentLoader;

// Reads one content file, a scene or a template, into a detached object tree, and is the
// FieldContext of that file's component fields. References between objects are resolved once
// the whole tree exists; other templates and assets come through the loader. On any problem it
// throws ContentError, and the half-built tree goes with it.
class ContentReader : public FieldContext {
public:
    // `file` is the asset path the errors name.
    ContentReader(ContentLoader& loader, std::string file);

    // {"objects": [object, ...]}
    ObjectTree ReadScene(const nlohmann::json& doc);
    // One object: the template's root.
    ObjectTree ReadTemplate(const nlohmann::json& doc);

    [[noreturn]] void Fail(const std::string& jsonPath, const std::string& message) override;
    void Defer(std::function<void()> fixup) override;
    SceneObject& ResolveObject(const std::string& reference, const std::string& jsonPath) override;
    std::shared_ptr<const Asset> LoadAsset(std::type_index kind, const std::string& path,
                                           const std::string& jsonPath) override;
    int LayerIndex(const std::string& name, const std::string& jsonPath) override;
    void CheckSceneName(const std::string& name, const std::string& jsonPath) override;

private:
    SceneObject& ReadObject(const nlohmann::json& j, const std::string& path, SceneObject* parent);
    SceneObject& ReadInstance(const nlohmann::json& j, const std::string& path, SceneObject* parent);
    void ReadProperties(const nlohmann::json& j, const std::string& path, SceneObject& object);
    void ReadComponents(const nlohmann::json& list, const std::string& path, SceneObject& object);
    void ReadChildren(const nlohmann::json& list, const std::string& path, SceneObject& object);
    void ReadOverrides(const nlohmann::json& list, const std::string& path, SceneObject& instance);
    void ReadField(const ComponentType& type, Component& component, const std::string& key,
                   const nlohmann::json& value, const std::string& path);
    const ComponentType& TypeOf(const nlohmann::json& j, const std::string& path);
    void CheckKeys(const nlohmann::json& j, std::initializer_list<std::string_view> allowed,
                   const std::string& path);
    struct Found {
        SceneObject* object = nullptr;
        std::string problem;  // when there is no object: what is missing or names two objects
        bool ambiguous = false;
    };
    // Follows slash-separated names down from `from`; `shown` is how the path to `from` reads
    // in messages.
    static Found Descend(SceneObject& from, std::string_view names, std::string shown);
    // Resolves the names of a reference after its '@'.
    Found FindInFile(std::string_view names);
    ObjectTree Finish();

    ContentLoader& loader_;
    std::string file_;
    bool isTemplate_ = false;
    ObjectTree tree_;
    std::vector<std::function<void()>> fixups_;
};

}  // namespace pa
