#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace pa {

// A group of UI elements (this object and everything under it) with a common alpha: each
// element's own alpha is multiplied by the alphas of all groups above it, so fading a panel
// fades all of it. A group can also switch its buttons off (`interactable`) or let pointers
// pass through to what lies below (`blocksRaycasts` false).
class UIGroup final : public Component {
public:
    float alpha = 1;  // 0 transparent .. 1 opaque; clamped when used
    bool interactable = true;
    bool blocksRaycasts = true;

    static void Describe(TypeBuilder<UIGroup>& t);
};

}  // namespace pa
