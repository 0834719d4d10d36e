#pragma once

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/EnumCodec.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Sprite.h"

namespace pa {

// How much of a filled image shows: none (the whole image), a horizontal or vertical bar, or a
// radial sweep about the centre (a cooldown dial).
enum class FillMethod { None, Horizontal, Vertical, Radial };

template <>
struct EnumNames<FillMethod> {
    static constexpr std::pair<FillMethod, const char*> values[] = {
        {FillMethod::None, "none"},
        {FillMethod::Horizontal, "horizontal"},
        {FillMethod::Vertical, "vertical"},
        {FillMethod::Radial, "radial"}};
};

// Where the fill starts. Horizontal: left or right; vertical: bottom or top; radial: the
// direction the sweep starts from (bottom, right, top, left), sweeping clockwise or not.
enum class FillOrigin { Left, Right, Bottom, Top };

template <>
struct EnumNames<FillOrigin> {
    static constexpr std::pair<FillOrigin, const char*> values[] = {
        {FillOrigin::Left, "left"},
        {FillOrigin::Right, "right"},
        {FillOrigin::Bottom, "bottom"},
        {FillOrigin::Top, "top"}};
};

// A UI picture: a sprite tinted by a colour, or a plain colour. With a fill method only the
// fill amount's share of it shows.
class Image final : public Component {
public:
    Color color{1, 1, 1, 1};
    SpriteRef sprite;  // none: a plain rectangle of `color`
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    bool raycastTarget = true;  // takes pointer presses (and so blocks what lies below)

    // Always within 0..1: larger values read as 1, smaller (and NaN) as 0.
    float fillAmount() const;
    void SetFillAmount(float amount);

    static void Describe(TypeBuilder<Image>& t);

private:
    float fillAmount_ = 1;
};

}  // namespace pa
