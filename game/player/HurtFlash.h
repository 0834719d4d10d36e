#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/UIGroup.h"

namespace pa::game {

class DamageReceptor;
class PlayerControl;

// When the player's hero loses health the screen's edge flashes red and fades out, and a phone
// (or a gamepad) that can vibrate gives a short buzz, unless the player turned vibration off.
// `edge` is a UI group over red strips along the screen's sides; its alpha is the flash.
class HurtFlash : public Component {
public:
    Ref<PlayerControl> player;  // optional: the scene's own when not set
    Ref<UIGroup> edge;
    float peakAlpha = 0.85f;
    float duration = 0.45f;      // seconds of the fade
    float vibration = 0.12f;     // seconds of the buzz

    static void Describe(TypeBuilder<HurtFlash>& t);
    void OnUpdate() override;

private:
    const DamageReceptor* watched_ = nullptr;  // identity only
    float lastDurability_ = 0;
    float left_ = 0;
};

}  // namespace pa::game
