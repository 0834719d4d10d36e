#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Math.h"

namespace pa {
class SceneObject;
}

namespace pa::game {

// Keeps menu elements out from under the ad banners. A banner has a fixed size in points, so
// in a narrow window (a portrait one, where it spans most of the width) it can cover a button
// laid out at the screen's edge. Where a visible banner covers any of `elements`, they move
// away from it together, just far enough, and come back when it goes; where nothing is
// covered (a landscape window) nothing moves.
class BannerClearance : public Component {
public:
    std::vector<Ref<SceneObject>> elements;

    static void Describe(TypeBuilder<BannerClearance>& t);
    void OnUpdate() override;

    // The move applied now, in canvas reference pixels (y downwards).
    float shift() const { return shift_; }

private:
    void Apply(float shift, Vec2 screen);

    float shift_ = 0;
};

}  // namespace pa::game
