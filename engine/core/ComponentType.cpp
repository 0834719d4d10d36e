/*
 * Keeps the descriptions of component classes, each with a factory, fields and operations, and a
 * process-wide table that finds them by content name. The table stores plain pointers, so a
 * registered type must outlive its lookups. It is keyed by the name held at registration, so a
 * later SetName does not move the entry.
 */
#include "engine/core/ComponentType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/core/Component.h"

namespace pa {

std::string detail::DemangledName(const std::type_info& type) {
    int status = 0;
    // The returned buffer is malloc'ed, hence the free once it is copied; if demangling fails, the
    // mangled name is used instead.
    char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && raw ? raw : type.name();
    std::free(raw);
    // Drop namespaces, but keep a template's arguments whole.
    size_t angle = name.find('<');
    // Searching back from the first '<' skips any "::" inside the arguments: "pa::Box<pa::Item>"
    // becomes "Box<pa::Item>".
    size_t colon = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

const char* OpArgKindName(OpArgKind kind) {
    switch (kind) {
        case OpArgKind::None: return "no argument";
        case OpArgKind::String: return "a string";
        case OpArgKind::Int: return "an integer";
        case OpArgKind::Float: return "a number";
    }
    return "?";
}

std::unique_ptr<Component> ComponentType::Create() const {
    if (!factory_) throw std::logic_error("component type " + name_ + " cannot be created");
    return factory_();
}

const FieldInfo* ComponentType::FindField(std::string_view name) const {
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const Operation* ComponentType::FindOperation(std::string_view name) const {
    auto it = operations_.find(name);
    return it == operations_.end() ? nullptr : &it->second;
}

void ComponentType::AddField(FieldInfo field) {
    for (auto& f : fields_) {
        if (f.name == field.name) {  // a derived class re-describing a field wins
            // Replaced in place, so the field keeps its position in the list.
            f = std::move(field);
            return;
        }
    }
    // Growth may move the elements, so field pointers obtained earlier must not be kept across
    // this call.
    fields_.push_back(std::move(field));
}

void ComponentType::AddOperation(Operation op) {
    // Copied first because op is moved from in the same call that needs its name as key.
    std::string key = op.name;
    operations_.insert_or_assign(std::move(key), std::move(op));
}

namespace {
std::map<std::string, ComponentType*, std::less<>>& Names() {
    static std::map<std::string, ComponentType*, std::less<>> names;
    return names;
}
}  // namespace

void TypeRegistry::Register(ComponentType& type) { Names()[type.name()] = &type; }

const ComponentType* TypeRegistry::Find(std::string_view name) {
    auto it = Names().find(name);
    return it == Names().end() ? nullptr : it->second;
}

std::vector<const ComponentType*> TypeRegistry::All() {
    std::vector<const ComponentType*> all;
    // The map is ordered, so the types come out sorted by registered name.
    for (auto& [name, type] : Names()) all.push_back(type);
    return all;
}

}  // namespace pa
