#include "game/level/BossObjective.h"

#include "game/units/DamageReceptor.h"

namespace pa::game {

void BossObjective::Describe(TypeBuilder<BossObjective>& t) {
    t.Inherit<GameObjective>();
    t.Field("target", &BossObjective::target);
    t.Operation("Damaged", &BossObjective::Damaged);
}

void BossObjective::SetEvents() {
    // The target is the content's duty (or the duel set-up's); without one nothing is counted.
    if (DamageReceptor* boss = target.get()) {
        maxProgress = Truncate(boss->maxDurability);
        boss->damagedEvent.AddListener(*this, [this] { Damaged(); });
    }
    ShowFirstProgress();
}

void BossObjective::Damaged() {
    // Read at each accepted hit, so a heal shows only with the next hit.
    const DamageReceptor* boss = target.get();
    if (!boss) return;
    SetProgress(Truncate(boss->maxDurability - boss->durability));
}

void BossObjective::RenewProgressInfo() { progressInfo = Fraction(maxProgress - progress, maxProgress); }

PA_REGISTER_COMPONENT(BossObjective)

}  // namespace pa::game
