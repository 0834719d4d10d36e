#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Key.h"

namespace pa {

class Image;

// A pressable UI element: a press that is let go over the button clicks it, which raises
// `onClick` (content binds operations to it, with zero or one argument). Its image is tinted
// while the pointer hovers, while pressed, and while it is not interactable.
class Button final : public Component {
public:
    Event onClick;
    bool interactable = true;
    Ref<Image> targetImage;  // none: the Image on the button's own object, if any
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.92f, 0.92f, 0.92f, 1};
    Color pressedColor{0.72f, 0.72f, 0.72f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    // A keyboard key that clicks the button too ("j", "space"...), when it goes down.
    std::optional<Key> key;

    // Clicks it now if it is active and interactable (its groups included).
    void Click();

    // The state the UI system keeps up to date.
    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }
    // The tint the UI shows now, from the state and the groups' interactable flags.
    Color CurrentTint() const;

    static void Describe(TypeBuilder<Button>& t);

private:
    friend class UISystem;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace pa
