#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace pa {

// Keeps a control big enough for a thumb: where the platform knows the screen's pixels per
// millimetre (a phone's browser), the control grows about its pivot until its shorter side is
// at least `minimumMillimetres` on the glass. Elsewhere (the desktop, headless) it keeps the
// size its UIRect gives. Its own object's local scale is the control's: nothing else may set it.
class TouchTarget : public Component {
public:
    float minimumMillimetres = 9;

    // The scale that brings a control of `shortSidePixels` on screen at unit scale to the
    // minimum on a screen of `pixelsPerMillimetre` (0: unknown); never below 1.
    static float GrowthFor(float shortSidePixels, float pixelsPerMillimetre, float minimumMillimetres);

    static void Describe(TypeBuilder<TouchTarget>& t);
    void OnUpdate() override;
};

}  // namespace pa
