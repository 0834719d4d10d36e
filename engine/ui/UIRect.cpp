/*
 * Binds the anchors, pivot and size to their content names; UILayout::ChildFrame interprets them.
 */
#include "engine/ui/UIRect.h"

namespace pa {

void UIRect::Describe(TypeBuilder<UIRect>& t) {
    t.Field("anchorMin", &UIRect::anchorMin);
    t.Field("anchorMax", &UIRect::anchorMax);
    t.Field("pivot", &UIRect::pivot);
    t.Field("size", &UIRect::size);
}

PA_REGISTER_COMPONENT(UIRect)

}  // namespace pa
