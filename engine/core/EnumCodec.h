#pragma once

// Editor fields of enum type, written in content as one of a fixed set of names:
//
//   enum class FillMethod { None, Horizontal, Radial };
//   template <> struct EnumNames<FillMethod> {
//       static constexpr std::pair<FillMethod, const char*> values[] = {
//           {FillMethod::None, "none"}, {FillMethod::Horizontal, "horizontal"}, ...};
//   };
//
// after which `t.Field("fillMethod", &Image::fillMethod)` reads "fillMethod": "radial".

#include <iterator>
#include <string>
#include <utility>

#include "engine/core/FieldCodec.h"

namespace pa {

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::values; };

template <NamedEnum E>
const char* EnumName(E value) {
    for (const auto& [v, name] : EnumNames<E>::values)
        if (v == value) return name;
    return "?";
}

template <NamedEnum E>
bool EnumFromName(const std::string& name, E& out) {
    for (const auto& [v, n] : EnumNames<E>::values)
        if (name == n) {
            out = v;
            return true;
        }
    return false;
}

template <NamedEnum E>
struct FieldCodec<E> {
    static constexpr const char* Expected = "one of the names of this setting";
    static void Read(const nlohmann::json& v, E& out, FieldContext& ctx, const std::string& p) {
        if (v.is_string() && EnumFromName(v.get<std::string>(), out)) return;
        std::string names;
        for (const auto& [value, name] : EnumNames<E>::values)
            names += (names.empty() ? "\"" : ", \"") + std::string(name) + "\"";
        ctx.Fail(p, "expected one of " + names + ", got " + v.dump());
    }
    static void Copy(const E& from, E& to, const CloneMap&) { to = from; }
};

}  // namespace pa
