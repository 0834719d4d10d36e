/*
 * Counts death events among the candidates and lets the base class finish the objective at
 * `minDeath`, which is settled when the events are hooked up, before the first progress text is
 * shown.
 */
#include "game/level/DestroyObjectiveFew.h"

#include "game/units/DamageReceptor.h"

namespace pa::game {

void DestroyObjectiveFew::Describe(TypeBuilder<DestroyObjectiveFew>& t) {
    t.Inherit<GameObjective>();
    t.Field("targets", &DestroyObjectiveFew::targets);
    t.Field("minDeath", &DestroyObjectiveFew::minDeath);
    t.Operation("AddDeath", &DestroyObjectiveFew::AddDeath);
}

void DestroyObjectiveFew::SetEvents() {
    const int candidates = static_cast<int>(targets.size());
    // The goal is capped at the length of the list: a minDeath of 5 with 3 entries becomes 3, and
    // that value serves as the maximum below.
    if (minDeath > candidates) minDeath = candidates;
    for (const Ref<DamageReceptor>& target : targets)
        if (target) target->deadEvent.AddListener(*this, [this] { AddDeath(); });
    maxProgress = minDeath;
    ShowFirstProgress();
}

void DestroyObjectiveFew::AddDeath() { AddProgress(1); }

void DestroyObjectiveFew::RenewProgressInfo() { progressInfo = Fraction(progress, maxProgress); }

PA_REGISTER_COMPONENT(DestroyObjectiveFew)

}  // namespace pa::game
