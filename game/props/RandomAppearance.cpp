/*
 * Draws once at start and deactivates the whole object on a losing draw.
 */
#include "game/props/RandomAppearance.h"

#include "engine/core/World.h"

namespace pa::game {

void RandomAppearance::Describe(TypeBuilder<RandomAppearance>& t) {
    t.Field("randomPercentage", &RandomAppearance::randomPercentage);
}

void RandomAppearance::OnStart() {
    const int n = world().random().Range(0, 100);
    // At 30, draws 0 to 30 keep the object and 31 to 99 hide it.
    if (randomPercentage < static_cast<float>(n)) object().SetActive(false);
}

PA_REGISTER_COMPONENT(RandomAppearance)

}  // namespace pa::game
