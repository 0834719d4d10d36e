/*
 * Switches the listed objects off at start-up and schedules, by operation name, the call that
 * switches them on again after `activationTime`; empty references are skipped both times.
 */
#include "game/level/ActivateLater.h"

namespace pa::game {

void ActivateLater::Describe(TypeBuilder<ActivateLater>& t) {
    t.Field("toBeActivated", &ActivateLater::toBeActivated);
    t.Field("activationTime", &ActivateLater::activationTime);
    t.Operation("Activate", &ActivateLater::Activate);
}

void ActivateLater::OnStart() {
    for (const Ref<SceneObject>& o : toBeActivated)
        if (o) o->SetActive(false);
    CallLater("Activate", activationTime);
}

void ActivateLater::Activate() {
    for (const Ref<SceneObject>& o : toBeActivated)
        if (o) o->SetActive(true);
}

PA_REGISTER_COMPONENT(ActivateLater)

}  // namespace pa::game
