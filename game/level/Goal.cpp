/*
 * Latches a trigger zone on the first collider whose layer is in `targetLayers`, raising
 * `goalReached` and swapping the two shines; later entries change nothing.
 */
#include "game/level/Goal.h"

#include "engine/physics/Collider.h"

namespace pa::game {

void Goal::Describe(TypeBuilder<Goal>& t) {
    t.Field("targetLayers", &Goal::targetLayers);
    t.Field("goalReached", &Goal::goalReached);
    t.Field("shineUncompleted", &Goal::shineUncompleted);
    t.Field("shineCompleted", &Goal::shineCompleted);
    t.Operation("Activate", &Goal::Activate);
}

void Goal::OnStart() {
    goalReached = Event();
    if (shineUncompleted) shineUncompleted->SetActive(true);
    if (shineCompleted) shineCompleted->SetActive(false);
}

void Goal::OnTriggerEntry(Collider& other) {
    if (targetLayers.Contains(other.object().layer())) Activate();
}

void Goal::Activate() {
    if (activated) return;
    // Set before the raise, so a listener that leads back into Activate finds the goal already
    // reached and cannot raise it again.
    activated = true;
    goalReached.Raise();
    if (shineUncompleted) shineUncompleted->SetActive(false);
    if (shineCompleted) shineCompleted->SetActive(true);
}

PA_REGISTER_COMPONENT(Goal)

}  // namespace pa::game
