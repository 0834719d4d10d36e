#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/LayerMask.h"

namespace pa {

// The 32 physics layers: their names and which pairs collide. Read from assets/layers.json:
//
//   { "layers": ["Default", "Ground", "Unit", ...],          up to 32 names, index = layer
//     "ignore": [["Unit", "Effect"], ...] }                  pairs that do not collide
//
// Every pair collides unless listed under "ignore"; the matrix is kept symmetric.
class LayerTable {
public:
    LayerTable();

    // Throws ContentError naming `file` and the JSON path of a problem.
    static LayerTable FromJson(const nlohmann::json& json, const std::string& file);

    // -1 for an unknown name.
    int IndexOf(std::string_view name) const;
    const std::string& NameOf(int layer) const { return names_.at(static_cast<size_t>(layer)); }
    // The layers that `layer` collides with.
    LayerMask CollisionMask(int layer) const { return {rows_.at(static_cast<size_t>(layer))}; }
    bool Collide(int a, int b) const { return CollisionMask(a).Contains(b); }
    void SetCollide(int a, int b, bool collide);
    void SetName(int layer, std::string name) { names_.at(static_cast<size_t>(layer)) = std::move(name); }

private:
    std::array<std::string, LayerCount> names_;
    std::array<std::uint32_t, LayerCount> rows_;
};

}  // namespace pa
