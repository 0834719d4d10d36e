#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pa {

class SceneObject;

// The value of an animated property: up to four floats (a position is three, an alpha one).
using AnimValue = std::array<float, 4>;

// Something an animation track can drive on a scene object. The transform's "position",
// "rotation" (Euler degrees) and "scale" come with the animation module; other modules add
// their own, e.g. the UI module a group's "alpha":
//
//   PA_REGISTER_ANIMATED_PROPERTY(UIGroupAlpha, {"alpha", 1, AnimatedProperty::Blend::Linear,
//       AnimatedProperty::Relative::Multiply,
//       [](const SceneObject& o, AnimValue& v) { auto* g = o.GetComponent<UIGroup>(); if (g) v[0] = g->alpha; return g != nullptr; },
//       [](SceneObject& o, const AnimValue& v) { if (auto* g = o.GetComponent<UIGroup>()) g->alpha = v[0]; }})
struct AnimatedProperty {
    // How two values mix during a cross-fade between states.
    enum class Blend {
        Linear,         // component by component
        EulerRotation,  // along the shorter arc between the two rotations
    };
    // How a track marked "relative" applies its value to the value the object had.
    enum class Relative {
        Add,       // offsets (positions, alphas)
        Multiply,  // factors (scales)
    };
    std::string name;
    int size = 1;  // floats used, 1..4
    Blend blend = Blend::Linear;
    Relative relative = Relative::Add;  // a rotation always turns on from the one it had
    // Reads the object's current value; false when the object has nothing this property drives.
    std::function<bool(const SceneObject&, AnimValue&)> get;
    std::function<void(SceneObject&, const AnimValue&)> set;

    // Registry of the properties that content may name.
    static void Register(AnimatedProperty property);
    static const AnimatedProperty* Find(std::string_view name);
    static std::vector<std::string> Names();

    // `from` and `to` mixed by `t` in 0..1 according to `blend`.
    AnimValue Mix(const AnimValue& from, const AnimValue& to, float t) const;
    // A relative track's `value` applied to the object's own `rest` value.
    AnimValue ApplyRelative(const AnimValue& rest, const AnimValue& value) const;
};

namespace detail {
struct AnimatedPropertyRegistrar {
    explicit AnimatedPropertyRegistrar(AnimatedProperty property) { AnimatedProperty::Register(std::move(property)); }
};
}  // namespace detail

}  // namespace pa

#define PA_REGISTER_ANIMATED_PROPERTY(Id, ...)                                           \
    namespace {                                                                          \
    const ::pa::detail::AnimatedPropertyRegistrar paAnimatedProperty_##Id(__VA_ARGS__);  \
    }
