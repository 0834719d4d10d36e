/*
 * Turns the parsed layer settings into a name list and one 32-bit collision row per layer. Reading
 * starts from a table where everything collides, fills in the names, and only then clears bits for
 * the ignored pairs, since those are looked up by name. The first problem found throws, so a
 * half-filled table never reaches the caller.
 */
#include "engine/core/LayerTable.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldContext.h"
#include "engine/core/Quote.h"

namespace pa {

LayerTable::LayerTable() {
    rows_.fill(0xFFFFFFFFu);
    names_[0] = "Default";
}

int LayerTable::IndexOf(std::string_view name) const {
    // Unnamed slots hold empty strings, so without this an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < LayerCount; ++i)
        if (names_[static_cast<size_t>(i)] == name) return i;
    return -1;
}

void LayerTable::SetCollide(int a, int b, bool collide) {
    auto set = [&](int row, int bit) {
        auto& r = rows_.at(static_cast<size_t>(row));
        if (collide) r |= 1u << bit;
        else r &= ~(1u << bit);
    };
    set(a, b);
    set(b, a);
}

LayerTable LayerTable::FromJson(const nlohmann::json& json, const std::string& file) {
    LayerTable table;
    if (!json.is_object()) throw ContentError(file, "", "expected an object with \"layers\"");
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "layers" && it.key() != "ignore")
            throw ContentError(file, it.key(), "unknown key (expected \"layers\" or \"ignore\")");
    const auto& layers = json.contains("layers") ? json["layers"] : nlohmann::json();
    if (!layers.is_array() || layers.empty() || layers.size() > LayerCount)
        throw ContentError(file, "layers", "expected a list of 1 to 32 layer names");
    // Without this, a file whose first layer is "Default" would be rejected as naming it twice.
    table.names_[0].clear();
    for (size_t i = 0; i < layers.size(); ++i) {
        std::string path = "layers[" + std::to_string(i) + "]";
        if (!layers[i].is_string()) throw ContentError(file, path, "expected a layer name");
        std::string name = layers[i].get<std::string>();
        // Empty names may repeat: each keeps its index but cannot be used in "ignore".
        if (!name.empty() && table.IndexOf(name) >= 0)
            throw ContentError(file, path, "layer " + Quote(name) + " is named twice");
        table.names_[i] = name;
    }
    if (json.contains("ignore")) {
        const auto& ignore = json["ignore"];
        if (!ignore.is_array()) throw ContentError(file, "ignore", "expected a list of layer pairs");
        for (size_t i = 0; i < ignore.size(); ++i) {
            std::string path = "ignore[" + std::to_string(i) + "]";
            const auto& pair = ignore[i];
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
                throw ContentError(file, path, "expected a pair of layer names");
            int a = table.IndexOf(pair[0].get<std::string>());
            int b = table.IndexOf(pair[1].get<std::string>());
            if (a < 0) throw ContentError(file, path + "[0]", "unknown layer " + Quote(pair[0].get<std::string>()));
            if (b < 0) throw ContentError(file, path + "[1]", "unknown layer " + Quote(pair[1].get<std::string>()));
            // With a = 2 and b = 1, row 2 becomes 0xFFFFFFFD and row 1 becomes 0xFFFFFFFB; a layer
            // paired with itself loses its own bit.
            table.SetCollide(a, b, false);
        }
    }
    return table;
}

}  // namespace pa
