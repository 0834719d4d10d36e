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
// Everything under the canvas object is laid out by UIRects and drawn over the 3D scene,
// later siblings over earlier ones; canvases with a higher `sortOrder` over lower ones.
class Canvas : public Component {
public:
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;  // 0: scale by width alone, 1: by height alone
    int sortOrder = 0;

    // Window pixels per reference pixel for a window of `screen` pixels.
    float ScaleFactor(Vec2 screen) const;
    // The canvas's size in reference pixels.
    Vec2 Size(Vec2 screen) const { return screen / ScaleFactor(screen); }

    static void Describe(TypeBuilder<Canvas>& t);
};

// The scale rule of a canvas, for those (the window, input) that need it without one.
float CanvasScaleFactor(Vec2 screen, Vec2 reference, float matchWidthOrHeight);

}  // namespace pa
