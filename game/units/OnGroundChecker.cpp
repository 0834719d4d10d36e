#include "game/units/OnGroundChecker.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/units/UnitController.h"
#include "game/units/UnitStats.h"

namespace pa::game {

void OnGroundChecker::Describe(TypeBuilder<OnGroundChecker>& t) {
    t.Field("unit", &OnGroundChecker::unit);
    t.Field("hitLayers", &OnGroundChecker::hitLayers);
}

void OnGroundChecker::OnUpdate() {
    if (!unit || !unit->stats) return;
    PhysicsWorld* physics = world().Service<PhysicsWorld>();
    // Any collider counts, the unit's own included when its layer is in the mask.
    unit->stats->onGround =
        physics && physics->AnyInBox(transform().position(), HalfExtents, hitLayers);
}

PA_REGISTER_COMPONENT(OnGroundChecker)

}  // namespace pa::game
