#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Math.h"

namespace pa {
class Image;
}

namespace pa::game {

// The "How to play" panel: one page of controls for each way of playing. It opens on the page
// of what the player used last (touch, keys or a gamepad); tabs switch pages, and so do left
// and right (arrows, A and D, a gamepad's pad). The tab of the page shown wears `selectedColor`,
// the others `tabColor` (tabs left unset keep their own colour).
class HowToPlay : public Component {
public:
    Ref<SceneObject> touchPage;
    Ref<SceneObject> keysPage;
    Ref<SceneObject> gamepadPage;
    Ref<Image> touchTab;
    Ref<Image> keysTab;
    Ref<Image> gamepadTab;
    Color selectedColor{0.169f, 0.424f, 0.690f, 1};  // #2b6cb0
    Color tabColor{0.157f, 0.204f, 0.275f, 1};       // #283446

    void ShowTouch();
    void ShowKeys();
    void ShowGamepad();

    // 0 touch, 1 keys, 2 gamepad.
    int shownPage() const { return shown_; }

    static void Describe(TypeBuilder<HowToPlay>& t);
    void OnEnable() override;
    void OnUpdate() override;

private:
    void Show(int page);

    int shown_ = 0;
};

}  // namespace pa::game
