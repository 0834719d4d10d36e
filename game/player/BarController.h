#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"

namespace pa::game {

class DamageReceptor;

// The player's health bar: a filled image that shows the share of health left and shakes when
// health drops, the harder the bigger the loss.
class BarController : public Component {
public:
    Ref<Image> barImage;

    // `damage` is the health change since the last call (a loss comes as a negative number);
    // only its size matters for the shake.
    void TakeDamage(const DamageReceptor& target, float damage);

    // Working state, for the tests' eyes.
    Vec3 ShakeOffset() const { return shakeMovement; }
    float LastDamage() const { return lastDamage; }
    int ShakeTicksLeft() const { return shakeCounter; }

    static void Describe(TypeBuilder<BarController>& t);

private:
    void Shake();

    Vec3 shakeMovement{0};
    float lastDamage = 0;
    int shakeCounter = 0;
};

}  // namespace pa::game
