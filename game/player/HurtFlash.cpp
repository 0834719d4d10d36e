/*
 * Notices damage by comparing the hero's health with the value kept from the previous update, so
 * no call from the damage code is needed. A drop refills the countdown left_, and the edge's alpha
 * follows it down to zero.
 */
#include "game/player/HurtFlash.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "game/player/OverheadPoint.h"
#include "game/player/PlayerControl.h"
#include "game/units/DamageReceptor.h"

namespace pa::game {

void HurtFlash::Describe(TypeBuilder<HurtFlash>& t) {
    t.Field("player", &HurtFlash::player);
    t.Field("edge", &HurtFlash::edge);
    t.Field("peakAlpha", &HurtFlash::peakAlpha);
    t.Field("duration", &HurtFlash::duration);
    t.Field("vibration", &HurtFlash::vibration);
}

void HurtFlash::OnUpdate() {
    World& w = world();
    const PlayerControl* controls = player ? player.get() : ScenePlayer(w);
    const DamageReceptor* hero = controls ? controls->receptor.get() : nullptr;
    if (hero != watched_) {
        // A new hero (or none): its health so far is no news.
        watched_ = hero;
        lastDurability_ = hero ? hero->durability : 0;
    }
    if (hero) {
        // Healing only moves the baseline. A further loss during the fade restarts it at full
        // length and does not add to it.
        if (hero->durability < lastDurability_) {
            left_ = duration;
            if (Haptics* haptics = w.Service<Haptics>()) haptics->Pulse(w, vibration);
        }
        lastDurability_ = hero->durability;
    }
    left_ = std::max(0.0f, left_ - w.time().deltaTime);
    // With the defaults, 0.225 seconds left gives half of 0.85, or 0.425.
    if (UIGroup* group = edge.get()) group->alpha = duration > 0 ? peakAlpha * left_ / duration : 0;
}

PA_REGISTER_COMPONENT(HurtFlash)

}  // namespace pa::game
