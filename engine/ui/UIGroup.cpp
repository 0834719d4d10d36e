/*
 * Binds the group's fields to their content names; UILayout applies their effect.
 */
#include "engine/ui/UIGroup.h"

namespace pa {

void UIGroup::Describe(TypeBuilder<UIGroup>& t) {
    t.Field("alpha", &UIGroup::alpha);
    t.Field("interactable", &UIGroup::interactable);
    t.Field("blocksRaycasts", &UIGroup::blocksRaycasts);
}

PA_REGISTER_COMPONENT(UIGroup)

}  // namespace pa
