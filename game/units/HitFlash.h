#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace pa {
class AudioSource;
class MeshRenderer;
}

namespace pa::game {

// What a blow looks like on the thing it landed on: every mesh under this object flashes
// towards `flashColor` and glows, fading back over `flashTime` seconds, and with `wear` above
// 0 the meshes also darken for good as durability is lost (a battered crate shows how close it
// is to breaking). Its receptor on the same object runs it on every accepted hit.
//
// Things without sound controllers of their own (props) knock with `hitSound`: always the one
// clip, so that how a blow looks and sounds never draws on the game's random numbers and a
// seeded run plays the same with or without it.
class HitFlash : public Component {
public:
    Color flashColor{1, 1, 1, 1};
    float flashTime = 0.15f;
    // 0..1: how much darker the meshes are once all durability is gone.
    float wear = 0;
    AudioClipRef hitSound;     // optional
    Ref<AudioSource> speaker;  // optional; plays hitSound

    // `lost` is the share of durability gone, 0..1 (clamped).
    void Flash(float lost);
    bool IsFlashing() const { return flashLeft > 0; }

    static void Describe(TypeBuilder<HitFlash>& t);
    void OnUpdate() override;

private:
    struct Look {
        Ref<MeshRenderer> mesh;
        Color color;
        float emission;
    };
    void TakeLooks();
    void Apply();

    std::vector<Look> looks;
    bool tookLooks = false;
    float flashLeft = 0;
    float worn = 0;
};

}  // namespace pa::game
