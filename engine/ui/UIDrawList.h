#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace pa {

// One thing the UI draws this frame, in window pixels (origin top left, y downwards), in
// drawing order. Colours already carry the groups' alpha and the buttons' tints.
struct UIDrawItem {
    enum class Kind { Image, Text } kind = Kind::Image;
    Vec2 min{0}, max{0};
    Color color;

    // Image
    std::shared_ptr<const Texture> texture;  // none: plain colour
    Vec2 uvMin{0}, uvMax{1};
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    float fillAmount = 1;

    // Text
    std::string text;
    float fontPixels = 0;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool bold = false;
    bool wrap = true;
    bool shadow = false;
};

using UIDrawList = std::vector<UIDrawItem>;

// Draws a frame's UI: the GL painter in a window, nothing headless.
class UIPainter {
public:
    virtual ~UIPainter() = default;
    virtual void Paint(const UIDrawList& items, Vec2 screenPixels) = 0;
};

}  // namespace pa
