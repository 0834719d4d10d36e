// What the animation controller may drive on UI objects: a group's common alpha (menus fade in
// on "enter" and out on "exit") and an image's fill amount.

#include "engine/anim/AnimatedProperty.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIGroup.h"

namespace pa {

PA_REGISTER_ANIMATED_PROPERTY(UIGroupAlpha, {"alpha", 1, AnimatedProperty::Blend::Linear, AnimatedProperty::Relative::Multiply,
    [](const SceneObject& o, AnimValue& v) {
        const auto* g = o.GetComponent<UIGroup>();
        if (g) v[0] = g->alpha;
        return g != nullptr;
    },
    [](SceneObject& o, const AnimValue& v) {
        if (auto* g = o.GetComponent<UIGroup>()) g->alpha = v[0];
    }})

PA_REGISTER_ANIMATED_PROPERTY(ImageFillAmount, {"fillAmount", 1, AnimatedProperty::Blend::Linear, AnimatedProperty::Relative::Add,
    [](const SceneObject& o, AnimValue& v) {
        const auto* i = o.GetComponent<Image>();
        if (i) v[0] = i->fillAmount();
        return i != nullptr;
    },
    [](SceneObject& o, const AnimValue& v) {
        if (auto* i = o.GetComponent<Image>()) i->SetFillAmount(v[0]);
    }})

}  // namespace pa
