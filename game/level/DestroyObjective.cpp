/*
 * Turns each death event of a listed target into one step of progress; the base class finishes the
 * objective once progress reaches the length of the list.
 */
#include "game/level/DestroyObjective.h"

#include "game/units/DamageReceptor.h"

namespace pa::game {

void DestroyObjective::Describe(TypeBuilder<DestroyObjective>& t) {
    t.Inherit<GameObjective>();
    t.Field("targets", &DestroyObjective::targets);
    t.Operation("AddDeath", &DestroyObjective::AddDeath);
}

void DestroyObjective::SetEvents() {
    for (const Ref<DamageReceptor>& target : targets)
        if (target) target->deadEvent.AddListener(*this, [this] { AddDeath(); });
    maxProgress = static_cast<int>(targets.size());
    // Needs the maximum set first, since it goes into the text: five targets and no deaths show
    // "0/5".
    ShowFirstProgress();
}

void DestroyObjective::AddDeath() { AddProgress(1); }

void DestroyObjective::RenewProgressInfo() { progressInfo = Fraction(progress, maxProgress); }

PA_REGISTER_COMPONENT(DestroyObjective)

}  // namespace pa::game
