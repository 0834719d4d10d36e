/*
 * Turns its object each update by rate times frame time: 90 degrees per second over 0.02 s adds
 * 1.8 degrees.
 */
#include "game/demo/Spinner.h"

#include "engine/core/World.h"

namespace pa::game {

void Spinner::OnUpdate() { transform().Rotate(Vec3(0, degreesPerSecond * world().time().deltaTime, 0)); }

PA_REGISTER_COMPONENT(Spinner)

}  // namespace pa::game
