#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace pa {
class UIRect;
}

namespace pa::game {

// Marks a menu element that offers quitting (a Quit button, an "Esc quits" hint). Where the
// game cannot quit — a browser tab, which the player closes themselves — the element is hidden
// as the scene starts, so the menu offers nothing that does nothing. A panel that stacks it
// with others can be told to give up its room (`panel`, optional, loses `panelShrink`
// reference pixels of height).
class QuitOption : public Component {
public:
    Ref<UIRect> panel;
    float panelShrink = 0;

    static void Describe(TypeBuilder<QuitOption>& t);
    void OnCreate() override;
};

}  // namespace pa::game
