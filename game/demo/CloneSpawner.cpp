/*
 * Repeatedly copies the template's root to a random spot around this object, with a random
 * heading, and schedules each copy's removal as it is made.
 */
#include "game/demo/CloneSpawner.h"

#include "engine/core/World.h"
#include "engine/run/RunReport.h"

namespace pa::game {

void CloneSpawner::Describe(TypeBuilder<CloneSpawner>& t) {
    t.Field("cloneTemplate", &CloneSpawner::cloneTemplate);
    t.Field("firstDelay", &CloneSpawner::firstDelay);
    t.Field("interval", &CloneSpawner::interval);
    t.Field("lifetime", &CloneSpawner::lifetime);
    t.Field("spread", &CloneSpawner::spread);
    t.Operation("Spawn", &CloneSpawner::Spawn);
}

void CloneSpawner::OnStart() { CallRepeating("Spawn", firstDelay, interval); }

void CloneSpawner::Spawn() {
    if (!cloneTemplate) return;
    World& w = world();
    Random& r = w.random();
    // Each axis is drawn separately, so the area is a square: a spread of 3 allows corners about
    // 4.2 m away, at this object's height.
    Vec3 at = transform().position() + Vec3(r.Range(-spread, spread), 0, r.Range(-spread, spread));
    SceneObject& clone = w.Clone(cloneTemplate->root(), at, EulerDegrees(0, r.Range(0.0f, 360.0f), 0));
    w.Destroy(clone, lifetime);
    if (RunReport* report = w.Service<RunReport>()) report->Count("spawned");
}

PA_REGISTER_COMPONENT(CloneSpawner)

}  // namespace pa::game
