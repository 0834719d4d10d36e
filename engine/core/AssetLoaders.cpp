/*
 * Keeps one loader per asset kind; registering a kind again replaces its entry.
 */
#include "engine/core/AssetLoaders.h"

#include <unordered_map>

namespace pa {

namespace {
// Built on first use, because registrars can run during static initialization, before this file's
// own globals would exist.
std::unordered_map<std::type_index, AssetLoaders::Entry>& Table() {
    static std::unordered_map<std::type_index, AssetLoaders::Entry> table;
    return table;
}
}  // namespace

void AssetLoaders::Register(std::type_index kind, std::string kindName, AssetLoadFn load) {
    Table()[kind] = {std::move(kindName), std::move(load)};
}

const AssetLoaders::Entry* AssetLoaders::Find(std::type_index kind) {
    auto it = Table().find(kind);
    return it == Table().end() ? nullptr : &it->second;
}

}  // namespace pa
