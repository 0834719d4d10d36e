/*
 * Keeps a table of animated properties by name and does the arithmetic on their values. Entries
 * arrive through Register, which the registration macro calls during static initialization; the
 * three transform properties at the end come in that way. Find hands out pointers into the table,
 * and Mix and ApplyRelative branch on the entry's own blend and relative settings.
 */
#include "engine/anim/AnimatedProperty.h"

#include <map>

#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"

namespace pa {

namespace {

// Built on first use, because registrars in other source files may run before the statics of this
// one are initialized.
std::map<std::string, AnimatedProperty, std::less<>>& Table() {
    static std::map<std::string, AnimatedProperty, std::less<>> table;
    return table;
}

Vec3 ToVec3(const AnimValue& v) { return {v[0], v[1], v[2]}; }
AnimValue FromVec3(const Vec3& v) { return {v.x, v.y, v.z, 0}; }

}  // namespace

void AnimatedProperty::Register(AnimatedProperty property) {
    // Copied first, since the move below takes the name along. A second property of the same name
    // replaces the first.
    std::string key = property.name;
    Table()[key] = std::move(property);
}

const AnimatedProperty* AnimatedProperty::Find(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

std::vector<std::string> AnimatedProperty::Names() {
    std::vector<std::string> names;
    for (const auto& [name, p] : Table()) names.push_back(name);
    return names;
}

AnimValue AnimatedProperty::Mix(const AnimValue& from, const AnimValue& to, float t) const {
    // Halfway from 350 to 10 degrees about one axis gives 0 here, where mixing the numbers would
    // give 180.
    if (blend == Blend::EulerRotation)
        return FromVec3(ToEulerDegrees(SlerpClamped(EulerDegrees(ToVec3(from)), EulerDegrees(ToVec3(to)), t)));
    AnimValue out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = from[i] + (to[i] - from[i]) * t;
    return out;
}

AnimValue AnimatedProperty::ApplyRelative(const AnimValue& rest, const AnimValue& value) const {
    // A rotation is composed with the rest rotation whatever `relative` says. For the rest, a
    // scale of 2 with a factor of 1.5 gives 3.
    if (blend == Blend::EulerRotation)
        return FromVec3(ToEulerDegrees(EulerDegrees(ToVec3(rest)) * EulerDegrees(ToVec3(value))));
    AnimValue out{};
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = relative == Relative::Multiply ? rest[i] * value[i] : rest[i] + value[i];
    return out;
}

PA_REGISTER_ANIMATED_PROPERTY(Position, {"position", 3, AnimatedProperty::Blend::Linear, AnimatedProperty::Relative::Add,
    [](const SceneObject& o, AnimValue& v) { v = FromVec3(o.transform().localPosition()); return true; },
    [](SceneObject& o, const AnimValue& v) { o.transform().SetLocalPosition(ToVec3(v)); }})

PA_REGISTER_ANIMATED_PROPERTY(Rotation, {"rotation", 3, AnimatedProperty::Blend::EulerRotation, AnimatedProperty::Relative::Add,
    [](const SceneObject& o, AnimValue& v) { v = FromVec3(o.transform().localEulerAngles()); return true; },
    [](SceneObject& o, const AnimValue& v) { o.transform().SetLocalEulerAngles(ToVec3(v)); }})

PA_REGISTER_ANIMATED_PROPERTY(Scale, {"scale", 3, AnimatedProperty::Blend::Linear, AnimatedProperty::Relative::Multiply,
    [](const SceneObject& o, AnimValue& v) { v = FromVec3(o.transform().localScale()); return true; },
    [](SceneObject& o, const AnimValue& v) { o.transform().SetLocalScale(ToVec3(v)); }})

}  // namespace pa
