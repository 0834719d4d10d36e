#pragma once

#include <functional>
#include <string>
#include <variant>

namespace pa {

class Component;

// The one argument a named operation may take when called from content (a button, an
// animation event) or by name from code.
using OpArg = std::variant<std::monostate, std::string, int, float>;

enum class OpArgKind { None, String, Int, Float };

const char* OpArgKindName(OpArgKind kind);

// A public operation of a component class, callable by name: by the scheduler (delayed and
// repeating calls) and by content event bindings.
struct Operation {
    std::string name;
    OpArgKind argKind = OpArgKind::None;
    std::function<void(Component&, const OpArg&)> invoke;
    bool argNamesScene = false;  // a string argument that content must give as an existing scene
};

}  // namespace pa
