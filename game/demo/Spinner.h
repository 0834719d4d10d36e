#pragma once

#include "engine/core/TypeBuilder.h"

namespace pa::game {

// Turns its object about the vertical axis at a steady rate (degrees per second of game time).
class Spinner : public Component {
public:
    float degreesPerSecond = 90;
    static void Describe(TypeBuilder<Spinner>& t) { t.Field("degreesPerSecond", &Spinner::degreesPerSecond); }
    void OnUpdate() override;
};

}  // namespace pa::game
