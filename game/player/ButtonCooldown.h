#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"

namespace pa::game {

// Refills a button's image while the unit recovers from an attack or a skill, in steps of
// 0.05 s.
class ButtonCooldown : public Component {
public:
    Ref<Image> skillImage;

    void StartCooldown(float targetTime);

    // Working state, for the tests' eyes.
    float TargetTime() const { return targetTime; }
    float CurrentTime() const { return currentTime; }

    static void Describe(TypeBuilder<ButtonCooldown>& t);

private:
    void FillBar();

    float targetTime = 0;
    float currentTime = 0;
};

}  // namespace pa::game
