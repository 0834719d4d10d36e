#include "engine/core/FieldCodec.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/JsonExcerpt.h"

namespace pa {

namespace detail {

std::string JsonTypeName(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float: return "a number";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::object: return "an object";
        default: return "an unusable value";
    }
}

float ReadFloat(const nlohmann::json& v, FieldContext& ctx, const std::string& p) {
    if (!v.is_number()) ctx.Fail(p, "expected a number, got " + JsonTypeName(v));
    double d = v.get<double>();
    if (!std::isfinite(d) || std::abs(d) > 3.0e38) ctx.Fail(p, "number out of range: " + Excerpt(v));
    return static_cast<float>(d);
}

// Looks only at the leading '@'. Whether the rest names an object is settled later, by
// ResolveObject.
bool IsReference(const nlohmann::json& v) {
    return v.is_string() && !v.get_ref<const std::string&>().empty() &&
           v.get_ref<const std::string&>()[0] == '@';
}

void CheckNumbers(const nlohmann::json& v, const NumberRule& rule, FieldContext& ctx, const std::string& path) {
    if (v.is_array()) {
        for (size_t i = 0; i < v.size(); ++i) CheckNumbers(v[i], rule, ctx, path + "[" + std::to_string(i) + "]");
        return;
    }
    if (!v.is_number()) return;
    const double x = v.get<double>();
    const bool lowOk = rule.minIncluded ? x >= rule.min : x > rule.min;
    if (lowOk && x <= rule.max) return;
    auto text = [](double d) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", d);
        return std::string(buffer);
    };
    std::string range = std::string(rule.minIncluded ? "at least " : "above ") + text(rule.min);
    if (rule.max < std::numeric_limits<double>::max()) range += " and at most " + text(rule.max);
    ctx.Fail(path, "expected a value " + range + ", got " + Excerpt(v));
}

}  // namespace detail

void FieldCodec<Vec3>::Read(const nlohmann::json& v, Vec3& out, FieldContext& ctx,
                            const std::string& p) {
    if (!v.is_array() || v.size() != 3) ctx.Fail(p, std::string("expected ") + Expected + ", got " + Excerpt(v));
    for (int i = 0; i < 3; ++i) out[i] = detail::ReadFloat(v[static_cast<size_t>(i)], ctx, p + "[" + std::to_string(i) + "]");
}

void FieldCodec<Vec2>::Read(const nlohmann::json& v, Vec2& out, FieldContext& ctx,
                            const std::string& p) {
    if (!v.is_array() || v.size() != 2) ctx.Fail(p, std::string("expected ") + Expected + ", got " + Excerpt(v));
    for (int i = 0; i < 2; ++i) out[i] = detail::ReadFloat(v[static_cast<size_t>(i)], ctx, p + "[" + std::to_string(i) + "]");
}

void FieldCodec<Color>::Read(const nlohmann::json& v, Color& out, FieldContext& ctx,
                             const std::string& p) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                   s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!hex) ctx.Fail(p, std::string("expected ") + Expected + ", got " + Excerpt(v));
        auto channel = [&](size_t at) {
            return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
        };
        out = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
        return;
    }
    if (!v.is_array() || (v.size() != 3 && v.size() != 4))
        ctx.Fail(p, std::string("expected ") + Expected + ", got " + Excerpt(v));
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) c[i] = detail::ReadFloat(v[i], ctx, p + "[" + std::to_string(i) + "]");
    out = {c[0], c[1], c[2], c[3]};
}

void FieldCodec<LayerMask>::Read(const nlohmann::json& v, LayerMask& out, FieldContext& ctx,
                                 const std::string& p) {
    // Only this exact word is accepted as a string; a single layer name outside a list fails the
    // array check below.
    if (v.is_string() && v.get<std::string>() == "Everything") {
        out = LayerMask::Everything();
        return;
    }
    if (!v.is_array()) ctx.Fail(p, std::string("expected ") + Expected + " or \"Everything\", got " + detail::JsonTypeName(v));
    // Starts from no layers, so an empty list gives an empty mask. Layers with indices 0 and 3
    // combine to 1 | 8 = 9.
    out = {};
    for (size_t i = 0; i < v.size(); ++i) {
        std::string ip = p + "[" + std::to_string(i) + "]";
        if (!v[i].is_string()) ctx.Fail(ip, "expected a layer name, got " + detail::JsonTypeName(v[i]));
        out = out | LayerMask::Of(ctx.LayerIndex(v[i].get<std::string>(), ip));
    }
}

void FieldCodec<Event>::Read(const nlohmann::json& v, Event& out, FieldContext& ctx,
                             const std::string& p) {
    if (!v.is_array()) ctx.Fail(p, std::string("expected ") + Expected + ", got " + detail::JsonTypeName(v));
    out = Event();
    for (size_t i = 0; i < v.size(); ++i) {
        const auto& b = v[i];
        std::string bp = p + "[" + std::to_string(i) + "]";
        if (!b.is_object()) ctx.Fail(bp, "expected a binding {\"target\", \"component\", \"call\"}");
        for (auto it = b.begin(); it != b.end(); ++it)
            if (it.key() != "target" && it.key() != "component" && it.key() != "call" && it.key() != "arg")
                ctx.Fail(bp + "." + it.key(), "unknown key in an event binding");
        if (!b.contains("target") || !detail::IsReference(b["target"]))
            ctx.Fail(bp + ".target", "expected a reference \"@path\"");
        if (!b.contains("component") || !b["component"].is_string())
            ctx.Fail(bp + ".component", "expected a component type name");
        if (!b.contains("call") || !b["call"].is_string())
            ctx.Fail(bp + ".call", "expected an operation name");
        std::string typeName = b["component"].get<std::string>();
        const ComponentType* type = TypeRegistry::Find(typeName);
        if (!type) ctx.Fail(bp + ".component", "unknown component type " + Quote(typeName));
        std::string opName = b["call"].get<std::string>();
        const Operation* op = type->FindOperation(opName);
        if (!op) ctx.Fail(bp + ".call", typeName + " has no operation " + Quote(opName));
        OpArg arg;
        const nlohmann::json* a = b.contains("arg") ? &b["arg"] : nullptr;
        std::string ap = bp + ".arg";
        switch (op->argKind) {
            case OpArgKind::None:
                if (a) ctx.Fail(ap, opName + " takes no argument");
                break;
            case OpArgKind::String:
                if (!a || !a->is_string()) ctx.Fail(ap, opName + " takes a string");
                arg = a->get<std::string>();
                if (op->argNamesScene) ctx.CheckSceneName(a->get<std::string>(), ap);
                break;
            case OpArgKind::Int: {
                if (!a) ctx.Fail(ap, opName + " takes an integer");
                int value = 0;
                FieldCodec<int>::Read(*a, value, ctx, ap);  // range-checked, unlike get<int>()
                arg = value;
                break;
            }
            case OpArgKind::Float:
                if (!a || !a->is_number()) ctx.Fail(ap, opName + " takes a number");
                arg = detail::ReadFloat(*a, ctx, ap);
                break;
        }
        std::string reference = b["target"].get<std::string>();
        std::string tp = bp + ".target";
        // The event keeps its bindings in order; fill in the target once the objects exist.
        out.AddCall(nullptr, opName, arg);
        size_t index = out.ListenerSlotCount() - 1;
        ctx.Defer([&out, &ctx, reference, tp, type, typeName, index] {
            SceneObject& object = ctx.ResolveObject(reference, tp);
            Component* target = nullptr;
            for (const auto& c : object.components())
                if (c->IsAlive() && &c->type() == type) target = c.get();
            if (!target) ctx.Fail(tp, "object " + Quote(object.name) + " has no " + typeName);
            out.SetCallTarget(index, Ref<Component>(target));
        });
    }
}

}  // namespace pa
