#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace pa::game {

// The "How to play" panel: one page of controls for each way of playing. It opens on the page
// of what the player used last (touch, keys or a gamepad); tabs switch pages.
class HowToPlay : public Component {
public:
    Ref<SceneObject> touchPage;
    Ref<SceneObject> keysPage;
    Ref<SceneObject> gamepadPage;

    void ShowTouch();
    void ShowKeys();
    void ShowGamepad();

    static void Describe(TypeBuilder<HowToPlay>& t);
    void OnEnable() override;

private:
    void Show(const Ref<SceneObject>& page);
};

}  // namespace pa::game
