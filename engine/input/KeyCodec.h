/*
 * Reads an optional key from JSON by its name and copies it from one field to another.
 */
#pragma once

#include <optional>

#include "engine/core/FieldCodec.h"
#include "engine/input/Key.h"

namespace pa {

// A key named in content ("j", "space", "escape"), or null / "" for none.
template <>
struct FieldCodec<std::optional<Key>> {
    static constexpr const char* Expected = "a key name (\"a\", \"space\", \"escape\"...) or null";
    static void Read(const nlohmann::json& v, std::optional<Key>& out, FieldContext& ctx,
                     const std::string& p) {
        // Handled before the name lookup, so "no key" is a valid value and not an unknown name.
        if (v.is_null() || (v.is_string() && v.get_ref<const std::string&>().empty())) {
            out.reset();
            return;
        }
        if (v.is_string())
            if (auto key = KeyFromName(v.get_ref<const std::string&>())) {
                out = key;
                return;
            }
        // Unknown names and values of other types both end here, with `out` left as it was.
        ctx.Fail(p, std::string("expected ") + Expected + ", got " + v.dump());
    }
    // A key refers to no object, so the clone map is not needed.
    static void Copy(const std::optional<Key>& from, std::optional<Key>& to, const CloneMap&) {
        to = from;
    }
};

}  // namespace pa
