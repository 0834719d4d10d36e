/*
 * Binds each field of a text label to its content name and registers the component; the label has
 * no behaviour here.
 */
#include "engine/ui/Text.h"

namespace pa {

void Text::Describe(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text);
    t.Field("color", &Text::color);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
    t.Field("bold", &Text::bold);
    t.Field("wrap", &Text::wrap);
    t.Field("shadow", &Text::shadow);
    t.Field("raycastTarget", &Text::raycastTarget);
}

PA_REGISTER_COMPONENT(Text)

}  // namespace pa
