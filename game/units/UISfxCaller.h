#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace pa::game {

class UISfxController;

// Lets any interface object (a button, a panel's animation) play the shared interface sounds
// through one UISfxController.
class UISfxCaller : public Component {
public:
    Ref<UISfxController> soundController;

    void PlayClick();
    void PlayThump();
    void PlaySwoosh();

    static void Describe(TypeBuilder<UISfxCaller>& t);
};

}  // namespace pa::game
