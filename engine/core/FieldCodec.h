/*
 * Selects, by a field's C++ type, a codec with three parts: an Expected text for messages, a Read
 * from JSON and a Copy for clones. Plain values are stored during Read, while object references
 * are left to a fix-up given to ctx.Defer, because their objects may not exist yet. The vector
 * codec hands each element to the element type's codec, so lists of references or lists of lists
 * need no code of their own. Copy assigns plain values, but sends references and event bindings
 * through the CloneMap.
 */
#pragma once

// How each kind of editor field is read from content and copied by a clone. A component class
// lists its fields once in its Describe(); the codecs here do the rest.

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"
#include "engine/core/CloneMap.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Event.h"
#include "engine/core/FieldContext.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"

namespace pa {

class Component;

// The general template has no definition, so a field type without a codec is a compile error, not
// a failure while loading.
template <class T>
struct FieldCodec;

namespace detail {
// Gives the JSON type with its article, ready to follow "got " in a message; integers and floats
// are both "a number".
std::string JsonTypeName(const nlohmann::json& v);
float ReadFloat(const nlohmann::json& v, FieldContext& ctx, const std::string& path);
bool IsReference(const nlohmann::json& v);

// The values a numeric field may take: from `min` (included or not) to `max` (included).
struct NumberRule {
    double min;
    // Numeric limits of double's maximum mean unbounded above.
    double max;
    bool minIncluded;
};
// Fails for the first number in `v` (itself, or any element of an array, at any depth) that
// breaks `rule`, naming its JSON path.
void CheckNumbers(const nlohmann::json& v, const NumberRule& rule, FieldContext& ctx, const std::string& path);
}  // namespace detail

template <>
struct FieldCodec<float> {
    static constexpr const char* Expected = "a number";
    static void Read(const nlohmann::json& v, float& out, FieldContext& ctx, const std::string& p) {
        out = detail::ReadFloat(v, ctx, p);
    }
    static void Copy(const float& from, float& to, const CloneMap&) { to = from; }
};

template <>
struct FieldCodec<int> {
    static constexpr const char* Expected = "an integer";
    static void Read(const nlohmann::json& v, int& out, FieldContext& ctx, const std::string& p) {
        // Whole-valued floats are accepted: 3.0 reads as 3, while 3.5 falls through to the failure
        // at the end.
        if (v.is_number_integer() || (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>())) {
            // The range is compared as a double, which holds each 32-bit int exactly, so the cast
            // below cannot overflow: 3000000000 fails instead of wrapping.
            double d = v.get<double>();
            if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
                ctx.Fail(p, "expected an integer in range, got " + v.dump());
            out = static_cast<int>(d);
            return;
        }
        ctx.Fail(p, std::string("expected ") + Expected + ", got " + detail::JsonTypeName(v));
    }
    static void Copy(const int& from, int& to, const CloneMap&) { to = from; }
};

template <>
struct FieldCodec<bool> {
    static constexpr const char* Expected = "true or false";
    static void Read(const nlohmann::json& v, bool& out, FieldContext& ctx, const std::string& p) {
        // There is no conversion from numbers or strings: 1 and "true" are both rejected.
        if (!v.is_boolean())
            ctx.Fail(p, std::string("expected ") + Expected + ", got " + detail::JsonTypeName(v));
        out = v.get<bool>();
    }
    static void Copy(const bool& from, bool& to, const CloneMap&) { to = from; }
};

template <>
struct FieldCodec<std::string> {
    static constexpr const char* Expected = "a string";
    static void Read(const nlohmann::json& v, std::string& out, FieldContext& ctx,
                     const std::string& p) {
        if (!v.is_string())
            ctx.Fail(p, std::string("expected ") + Expected + ", got " + detail::JsonTypeName(v));
        out = v.get<std::string>();
    }
    static void Copy(const std::string& from, std::string& to, const CloneMap&) { to = from; }
};

template <>
struct FieldCodec<Vec3> {
    static constexpr const char* Expected = "a 3-vector [x, y, z]";
    static void Read(const nlohmann::json& v, Vec3& out, FieldContext& ctx, const std::string& p);
    static void Copy(const Vec3& from, Vec3& to, const CloneMap&) { to = from; }
};

template <>
struct FieldCodec<Vec2> {
    static constexpr const char* Expected = "a 2-vector [x, y]";
    static void Read(const nlohmann::json& v, Vec2& out, FieldContext& ctx, const std::string& p);
    static void Copy(const Vec2& from, Vec2& to, const CloneMap&) { to = from; }
};

template <>
struct FieldCodec<Color> {
    static constexpr const char* Expected = "a colour [r, g, b] or [r, g, b, a] or \"#rrggbb\"";
    static void Read(const nlohmann::json& v, Color& out, FieldContext& ctx, const std::string& p);
    static void Copy(const Color& from, Color& to, const CloneMap&) { to = from; }
};

template <>
struct FieldCodec<LayerMask> {
    static constexpr const char* Expected = "a list of layer names";
    static void Read(const nlohmann::json& v, LayerMask& out, FieldContext& ctx,
                     const std::string& p);
    static void Copy(const LayerMask& from, LayerMask& to, const CloneMap&) { to = from; }
};

// A reference to an object, transform or component of the same file: "@path/to/object", or
// null for none.
template <class T>
struct FieldCodec<Ref<T>> {
    static constexpr const char* Expected = "a reference \"@path\" or null";
    static void Read(const nlohmann::json& v, Ref<T>& out, FieldContext& ctx, const std::string& p) {
        // Null needs no object, so it is applied at once without a fix-up.
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        if (!detail::IsReference(v))
            ctx.Fail(p, std::string("expected ") + Expected + ", got " + v.dump());
        std::string reference = v.get<std::string>();
        // Only the form of the reference has been checked so far. The fix-up writes through the
        // address of the field, so the field must stay where it is until the fix-up has run. The
        // reference and path are captured by value because the caller's strings may be gone by
        // then.
        ctx.Defer([&out, &ctx, reference, p] {
            SceneObject& object = ctx.ResolveObject(reference, p);
            if constexpr (std::is_same_v<T, SceneObject>) {
                out = Ref<SceneObject>(object);
            } else if constexpr (std::is_same_v<T, Transform>) {
                out = Ref<Transform>(object.transform());
            } else {
                // A missing component is found only here, so this error comes at the fix-up stage
                // and not while the field is read.
                T* typed = object.GetComponent<T>();
                if (!typed)
                    ctx.Fail(p, "object \"" + object.name + "\" has no " +
                                    detail::DemangledName(typeid(T)) + " component");
                out = Ref<T>(typed);
            }
        });
    }
    // Plain assignment would skip the clone's mapping; Remap decides which object the copied
    // reference names.
    static void Copy(const Ref<T>& from, Ref<T>& to, const CloneMap& map) { to = map.Remap(from); }
};

// An asset named by its path under the asset root.
template <class T>
struct FieldCodec<AssetRef<T>> {
    static constexpr const char* Expected = "an asset path or null";
    static void Read(const nlohmann::json& v, AssetRef<T>& out, FieldContext& ctx,
                     const std::string& p) {
        if (v.is_null()) {
            out = AssetRef<T>();
            return;
        }
        if (!v.is_string())
            ctx.Fail(p, std::string("expected ") + Expected + ", got " + detail::JsonTypeName(v));
        // The loader returns the base type, and the cast below is not checked at run time. It
        // relies on LoadAsset returning an asset of exactly the kind requested by typeid(T).
        auto asset = ctx.LoadAsset(typeid(T), v.get<std::string>(), p);
        out = AssetRef<T>(std::static_pointer_cast<const T>(asset));
    }
    static void Copy(const AssetRef<T>& from, AssetRef<T>& to, const CloneMap&) { to = from; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static constexpr const char* Expected = "a list";
    static void Read(const nlohmann::json& v, std::vector<T>& out, FieldContext& ctx,
                     const std::string& p) {
        if (!v.is_array())
            ctx.Fail(p, std::string("expected a list of ") + FieldCodec<T>::Expected + ", got " +
                            detail::JsonTypeName(v));
        // Reserve first: deferred reference fix-ups keep the addresses of the elements.
        out.clear();
        // With capacity for the final count, emplace_back does not reallocate. For three
        // references, three fix-ups hold the addresses of three elements, so the vector must not
        // grow or be refilled before they run.
        out.reserve(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            out.emplace_back();
            FieldCodec<T>::Read(v[i], out.back(), ctx, p + "[" + std::to_string(i) + "]");
        }
    }
    // Copies element by element instead of assigning the whole vector, so that the map reaches
    // references and events inside it. The resize comes first because Copy writes into existing
    // elements.
    static void Copy(const std::vector<T>& from, std::vector<T>& to, const CloneMap& map) {
        to.clear();
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) FieldCodec<T>::Copy(from[i], to[i], map);
    }
};

// Event bindings: [{"target": "@path", "component": "Type", "call": "Operation", "arg": 1}].
template <>
struct FieldCodec<Event> {
    static constexpr const char* Expected = "a list of bindings {target, component, call, arg}";
    static void Read(const nlohmann::json& v, Event& out, FieldContext& ctx, const std::string& p);
    // Assigning the event would also bring over its code listeners and leave bindings aimed at the
    // source's targets.
    static void Copy(const Event& from, Event& to, const CloneMap& map) {
        to.CopyBindingsFrom(from, map);
    }
};

}  // namespace pa
