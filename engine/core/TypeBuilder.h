#pragma once

// Describing a component class to the engine:
//
//   class Spinner : public Component {
//   public:
//       float speed = 90;
//       void Reverse();
//       static void Describe(TypeBuilder<Spinner>& t) {
//           t.Field("speed", &Spinner::speed);
//           t.Operation("Reverse", &Spinner::Reverse);
//       }
//   };
//   PA_REGISTER_COMPONENT(Spinner)   // in Spinner.cpp, inside its namespace: content may now
//                                    // say "type": "Spinner"

#include <concepts>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/FieldCodec.h"

namespace pa {

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    // An editor field: content fills it by `name`, clones copy it.
    template <class F>
    TypeBuilder& Field(std::string name, F T::*member) {
        FieldInfo info;
        info.name = std::move(name);
        info.expected = FieldCodec<F>::Expected;
        info.read = [member](const nlohmann::json& v, Component& c, FieldContext& ctx,
                             const std::string& path) {
            FieldCodec<F>::Read(v, static_cast<T&>(c).*member, ctx, path);
        };
        info.copy = [member](const Component& from, Component& to, const CloneMap& map) {
            FieldCodec<F>::Copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member,
                                map);
        };
        lastOperation_.clear();
        lastField_ = info.name;
        type_.AddField(std::move(info));
        return *this;
    }

    // Rules for the field described last, for values no author can mean (a negative size, a
    // spawner with no delay): content outside them is refused with the JSON path of the value.
    // Every number the field holds, each axis of a vector too, must be at least `min` (or above
    // it) and at most `max`.
    TypeBuilder& AtLeast(double min, double max = std::numeric_limits<double>::max()) {
        return Numbers({min, max, true});
    }
    TypeBuilder& Above(double min, double max = std::numeric_limits<double>::max()) {
        return Numbers({min, max, false});
    }

    // The field described last (a string), or the argument of the operation described last,
    // names a scene: content must name one that exists. An empty field means none.
    TypeBuilder& NamesScene() {
        if (pa::Operation* op = lastOperation_.empty() ? nullptr : type_.MutableOperation(lastOperation_)) {
            op->argNamesScene = true;
            return *this;
        }
        FieldInfo& field = LastField();
        field.read = [inner = std::move(field.read)](const nlohmann::json& v, Component& c, FieldContext& ctx,
                                                     const std::string& path) {
            inner(v, c, ctx, path);
            if (v.is_string() && !v.get_ref<const std::string&>().empty())
                ctx.CheckSceneName(v.get<std::string>(), path);
        };
        return *this;
    }

    // An operation callable by name (delayed calls, content bindings). The result of a
    // bool-returning command is dropped when called this way.
    template <class R>
    TypeBuilder& Operation(std::string name, R (T::*method)()) {
        lastField_.clear();
        lastOperation_ = name;
        type_.AddOperation({std::move(name), OpArgKind::None,
                            [method](Component& c, const OpArg&) { (static_cast<T&>(c).*method)(); }});
        return *this;
    }
    template <class R, class A>
    TypeBuilder& Operation(std::string name, R (T::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        OpArgKind kind;
        if constexpr (std::is_same_v<Arg, std::string>) kind = OpArgKind::String;
        else if constexpr (std::is_same_v<Arg, int>) kind = OpArgKind::Int;
        else {
            static_assert(std::is_same_v<Arg, float>, "operations take a string, int or float");
            kind = OpArgKind::Float;
        }
        lastField_.clear();
        lastOperation_ = name;
        type_.AddOperation({std::move(name), kind, [method](Component& c, const OpArg& arg) {
                                (static_cast<T&>(c).*method)(ConvertArg<Arg>(arg));
                            }});
        return *this;
    }

    // Takes the fields and operations of a base class.
    template <class Base>
        requires std::derived_from<T, Base>
    TypeBuilder& Inherit() {
        TypeBuilder<Base> base(type_);
        Base::Describe(base);
        return *this;
    }

private:
    FieldInfo& LastField() {
        FieldInfo* field = lastField_.empty() ? nullptr : type_.MutableField(lastField_);
        if (!field) throw std::logic_error("a field rule must follow the Field it is for");
        return *field;
    }
    TypeBuilder& Numbers(detail::NumberRule rule) {
        FieldInfo& field = LastField();
        field.read = [inner = std::move(field.read), rule](const nlohmann::json& v, Component& c, FieldContext& ctx,
                                                           const std::string& path) {
            inner(v, c, ctx, path);
            detail::CheckNumbers(v, rule, ctx, path);
        };
        return *this;
    }

    template <class Arg>
    static Arg ConvertArg(const OpArg& arg) {
        if (const Arg* a = std::get_if<Arg>(&arg)) return *a;
        if constexpr (std::is_same_v<Arg, float>) {
            if (const int* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
        }
        if constexpr (std::is_same_v<Arg, int>) {
            if (const float* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
        }
        return Arg{};
    }

    ComponentType& type_;
    std::string lastField_;      // what was described last: a field,
    std::string lastOperation_;  // or an operation
};

// The descriptor of a component class, built on first use from its Describe() if it has one.
template <class T>
ComponentType& ComponentTypeOf() {
    static ComponentType type = [] {
        ComponentType t(typeid(T), detail::DemangledName(typeid(T)));
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            t.SetFactory([] { return std::unique_ptr<Component>(new T()); });
        }
        // `&T::OnUpdate` names the base's hook unless T (or a class between) overrides it.
        if constexpr (requires { &T::OnUpdate; })
            t.SetUpdates(!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>);
        if constexpr (requires(TypeBuilder<T>& b) { T::Describe(b); }) {
            TypeBuilder<T> b(t);
            T::Describe(b);
        }
        return t;
    }();
    return type;
}

namespace detail {
struct ComponentRegistrar {
    explicit ComponentRegistrar(ComponentType& type) { TypeRegistry::Register(type); }
};
}  // namespace detail

}  // namespace pa

// Makes a component class known to content under its class name. Use it in the class's .cpp,
// inside the class's namespace, with the unqualified class name.
#define PA_REGISTER_COMPONENT(Type)                                                  \
    namespace {                                                                      \
    [[maybe_unused]] const ::pa::detail::ComponentRegistrar paRegistrar_##Type(      \
        ::pa::ComponentTypeOf<Type>());                                              \
    }
