#pragma once

#include "engine/core/TypeBuilder.h"

namespace pa::game {

// Marks a menu element that offers quitting (a Quit button, an "Esc quits" hint). Where the
// game cannot quit — a browser tab, which the player closes themselves — the element is hidden
// as the scene starts, so the menu offers nothing that does nothing.
class QuitOption : public Component {
public:
    static void Describe(TypeBuilder<QuitOption>& t);
    void OnCreate() override;
};

}  // namespace pa::game
