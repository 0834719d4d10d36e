#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Operation.h"

namespace pa {

class Component;
class FieldContext;
class CloneMap;

// One editor field of a component class: how content fills it and how a clone copies it.
struct FieldInfo {
    std::string name;
    std::string expected;  // what the content must give, for error messages
    std::function<void(const nlohmann::json&, Component&, FieldContext&, const std::string& path)>
        read;
    std::function<void(const Component& from, Component& to, const CloneMap&)> copy;
};

// Everything the engine knows about a component class: its content name, how to make one, its
// editor fields and its operations callable by name.
class ComponentType {
public:
    ComponentType(std::type_index id, std::string name) : id_(id), name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    std::type_index id() const { return id_; }
    bool CanCreate() const { return static_cast<bool>(factory_); }
    std::unique_ptr<Component> Create() const;

    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* FindField(std::string_view name) const;
    const Operation* FindOperation(std::string_view name) const;
    const std::map<std::string, Operation, std::less<>>& operations() const { return operations_; }

    // Filled by TypeBuilder.
    FieldInfo* MutableField(std::string_view name) { return const_cast<FieldInfo*>(FindField(name)); }
    Operation* MutableOperation(std::string_view name) { return const_cast<Operation*>(FindOperation(name)); }
    void SetFactory(std::function<std::unique_ptr<Component>()> f) { factory_ = std::move(f); }
    void AddField(FieldInfo field);
    void AddOperation(Operation op);
    void SetName(std::string name) { name_ = std::move(name); }
    // Whether the class has a frame update of its own: the world's frame walks only those.
    bool updates() const { return updates_; }
    void SetUpdates(bool updates) { updates_ = updates; }

private:
    std::type_index id_;
    std::string name_;
    std::function<std::unique_ptr<Component>()> factory_;
    std::vector<FieldInfo> fields_;
    std::map<std::string, Operation, std::less<>> operations_;
    bool updates_ = true;  // unless the class is known not to override OnUpdate
};

// Content names of the registered component classes.
class TypeRegistry {
public:
    static void Register(ComponentType& type);
    static const ComponentType* Find(std::string_view name);
    static std::vector<const ComponentType*> All();
};

template <class T>
ComponentType& ComponentTypeOf();

namespace detail {
// The class name without its namespaces: the name content uses for a component type.
std::string DemangledName(const std::type_info& type);
}  // namespace detail

}  // namespace pa
