#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/EnumCodec.h"
#include "engine/core/TypeBuilder.h"

namespace pa {

// Where the text sits in its rectangle.
enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

template <>
struct EnumNames<TextAlignment> {
    static constexpr std::pair<TextAlignment, const char*> values[] = {
        {TextAlignment::UpperLeft, "upper-left"},     {TextAlignment::UpperCenter, "upper-center"},
        {TextAlignment::UpperRight, "upper-right"},   {TextAlignment::MiddleLeft, "middle-left"},
        {TextAlignment::MiddleCenter, "middle-center"}, {TextAlignment::MiddleRight, "middle-right"},
        {TextAlignment::LowerLeft, "lower-left"},     {TextAlignment::LowerCenter, "lower-center"},
        {TextAlignment::LowerRight, "lower-right"}};
};

// A text label: real glyphs of the DejaVu Sans font, wrapped to its rectangle's width.
class Text final : public Component {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    int fontSize = 28;  // reference pixels
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool bold = false;
    bool wrap = true;
    bool shadow = false;  // a dark copy underneath, for text over the 3D scene
    bool raycastTarget = false;

    static void Describe(TypeBuilder<Text>& t);
};

}  // namespace pa
