#pragma once

namespace pa::game {

// The one attack ID of all deadly water: a receptor that still holds it from an earlier contact
// refuses the next one, and a death by it is a drowning (what the defeat panel says).
inline constexpr float WaterAttackID = 999999;

}  // namespace pa::game
