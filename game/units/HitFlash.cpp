#include "game/units/HitFlash.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace pa::game {

namespace {
// How far towards the flash colour the first instant goes: all the way would wash out what was
// hit, and the player should still see which thing it was.
constexpr float FlashStrength = 0.7f;
}  // namespace

void HitFlash::Describe(TypeBuilder<HitFlash>& t) {
    t.Field("flashColor", &HitFlash::flashColor);
    t.Field("flashTime", &HitFlash::flashTime);
    t.Field("wear", &HitFlash::wear);
    t.Field("hitSound", &HitFlash::hitSound);
    t.Field("speaker", &HitFlash::speaker);
    t.Operation("Flash", &HitFlash::Flash);
}

void HitFlash::TakeLooks() {
    // Taken at the first blow, not at start-up, so colours set by the level's content after the
    // clone (a hero's colour) are the ones it comes back to.
    tookLooks = true;
    for (MeshRenderer* m : object().GetComponentsInChildren<MeshRenderer>(true))
        looks.push_back({m, m->color, m->emission});
}

void HitFlash::Flash(float lost) {
    if (!tookLooks) TakeLooks();
    worn = std::clamp(lost, 0.0f, 1.0f) * std::clamp(wear, 0.0f, 1.0f);
    flashLeft = std::max(flashTime, 0.0f);
    Apply();
    if (speaker && hitSound) speaker->PlayOneShot(hitSound, 1);
}

void HitFlash::OnUpdate() {
    if (flashLeft <= 0) return;
    flashLeft = std::max(0.0f, flashLeft - world().time().deltaTime);
    Apply();
}

void HitFlash::Apply() {
    const float t = flashTime > 0 ? flashLeft / flashTime * FlashStrength : 0.0f;
    for (const Look& look : looks) {
        if (!look.mesh) continue;
        auto channel = [&](float base, float flash) {
            base *= 1 - worn;
            return base + (flash - base) * t;
        };
        look.mesh->color = Color{channel(look.color.r, flashColor.r), channel(look.color.g, flashColor.g),
                                 channel(look.color.b, flashColor.b), look.color.a};
        look.mesh->emission = look.emission + (1 - look.emission) * t;
    }
}

PA_REGISTER_COMPONENT(HitFlash)

}  // namespace pa::game
