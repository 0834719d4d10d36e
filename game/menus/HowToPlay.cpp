#include "game/menus/HowToPlay.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace pa::game {

void HowToPlay::Describe(TypeBuilder<HowToPlay>& t) {
    t.Field("touchPage", &HowToPlay::touchPage);
    t.Field("keysPage", &HowToPlay::keysPage);
    t.Field("gamepadPage", &HowToPlay::gamepadPage);
    t.Operation("ShowTouch", &HowToPlay::ShowTouch);
    t.Operation("ShowKeys", &HowToPlay::ShowKeys);
    t.Operation("ShowGamepad", &HowToPlay::ShowGamepad);
}

void HowToPlay::OnEnable() {
    switch (Input::Of(world()).lastDevice()) {
        case InputDevice::Touch: ShowTouch(); break;
        case InputDevice::Keyboard:
        case InputDevice::Mouse: ShowKeys(); break;
        case InputDevice::Gamepad: ShowGamepad(); break;
    }
}

void HowToPlay::ShowTouch() { Show(touchPage); }
void HowToPlay::ShowKeys() { Show(keysPage); }
void HowToPlay::ShowGamepad() { Show(gamepadPage); }

void HowToPlay::Show(const Ref<SceneObject>& page) {
    for (const Ref<SceneObject>* p : {&touchPage, &keysPage, &gamepadPage})
        if (SceneObject* o = p->get()) o->SetActive(p == &page);
}

PA_REGISTER_COMPONENT(HowToPlay)

}  // namespace pa::game
