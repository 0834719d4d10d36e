/*
 * Keeps an image's fill amount within 0..1 and binds the component's fields and one operation to
 * their content names.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace pa {

namespace {
float Clamp01OrZero(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

// Clamps again on reading, because Describe binds the raw field and a value written that way need
// not pass through SetFillAmount.
float Image::fillAmount() const { return Clamp01OrZero(fillAmount_); }

void Image::SetFillAmount(float amount) { fillAmount_ = Clamp01OrZero(amount); }

void Image::Describe(TypeBuilder<Image>& t) {
    t.Field("color", &Image::color);
    t.Field("sprite", &Image::sprite);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillClockwise", &Image::fillClockwise);
    t.Field("fillAmount", &Image::fillAmount_);
    t.Field("raycastTarget", &Image::raycastTarget);
    t.Operation("SetFillAmount", &Image::SetFillAmount);
}

PA_REGISTER_COMPONENT(Image)

}  // namespace pa
