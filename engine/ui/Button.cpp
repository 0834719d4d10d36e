/*
 * Decides whether a click goes through and which tint shows, both from the button's own flag and
 * those of its groups. The pressed and hovered state is only read here.
 */
#include "engine/ui/Button.h"

#include "engine/input/KeyCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/UILayout.h"

namespace pa {

void Button::Click() {
    if (!IsActiveAndEnabled() || !interactable || !UILayout::GroupsInteractable(object())) return;
    onClick.Raise();
}

Color Button::CurrentTint() const {
    // Disabled wins over everything. A press dragged off the button falls through to normalColor,
    // since pressedColor needs the pointer over it too.
    if (!interactable || !UILayout::GroupsInteractable(object())) return disabledColor;
    if (pressed_ && hovered_) return pressedColor;
    if (hovered_) return highlightedColor;
    return normalColor;
}

void Button::Describe(TypeBuilder<Button>& t) {
    t.Field("onClick", &Button::onClick);
    t.Field("interactable", &Button::interactable);
    t.Field("targetImage", &Button::targetImage);
    t.Field("normalColor", &Button::normalColor);
    t.Field("highlightedColor", &Button::highlightedColor);
    t.Field("pressedColor", &Button::pressedColor);
    t.Field("disabledColor", &Button::disabledColor);
    t.Field("key", &Button::key);
    t.Operation("Click", &Button::Click);
}

PA_REGISTER_COMPONENT(Button)

}  // namespace pa
