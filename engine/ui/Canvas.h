#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Math.h"

namespace pa {

// The root of a screen UI. Its rectangle is the window, measured in reference pixels: the
// window is scaled so that a window of the reference size (1280 x 720) shows the UI one to one;
// at other sizes width and height count half each (`matchWidthOrHeight` 0.5: the geometric
// mean of the two ratios), so a wider window gives the UI more room at the sides.
//
// The screens are drawn for landscape: a canvas is never narrower or lower than `minimumSize`.
// Where the rule above would give less (a portrait window, a 32:9 one) the UI is scaled down
// further instead, so panels and HUD blocks are shown whole and apart, only smaller.
//
// Everything under the canvas object is laid out by UIRects and drawn over the 3D scene,
// later siblings over earlier ones; canvases with a higher `sortOrder` over lower ones.
class Canvas : public Component {
public:
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;  // 0: scale by width alone, 1: by height alone
    // The widest panel (1000) and the HUD's top row (status, tracker, pause) fit in 1120; the
    // tallest panel (590) in 620. A 4:3 to 21:9 landscape window gives more than both.
    Vec2 minimumSize{1120, 620};
    int sortOrder = 0;
    // A thumb's floor, where the platform knows the screen's pixels per millimetre (a phone's
    // browser): the UI is never drawn so small that `touchReference` reference pixels (the
    // short side of the smallest control) come out under `touchMillimetres` on the glass. It
    // wins over `minimumSize`: on the smallest phones the canvas is then lower than that, and
    // the screens are laid out to fit it. 0 (the default): no floor.
    float touchMillimetres = 0;
    float touchReference = 96;

    // Window pixels per reference pixel for a window of `screen` pixels (and the world's
    // pixels per millimetre, for the floor).
    float ScaleFactor(Vec2 screen) const;
    // The canvas's size in reference pixels.
    Vec2 Size(Vec2 screen) const { return screen / ScaleFactor(screen); }

    static void Describe(TypeBuilder<Canvas>& t);
};

// The scale rule of a canvas, for those (the window, input) that need it without one. Input
// positions use it without a minimum size: they are converted to each canvas's own scale.
float CanvasScaleFactor(Vec2 screen, Vec2 reference, float matchWidthOrHeight, Vec2 minimumSize = Vec2(0));

}  // namespace pa
