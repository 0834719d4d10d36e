/*
 * Shows one of three pages of controls and colours the tabs to match. Enabling the panel, a tab's
 * operation and the left and right keys all end in Show, which alone changes the page number.
 */
#include "game/menus/HowToPlay.h"

#include <array>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"

namespace pa::game {

namespace {
// Must match the entries in both arrays in Show: a larger count would leave null pointers there
// for the loop to follow.
constexpr int PageCount = 3;
}  // namespace

void HowToPlay::Describe(TypeBuilder<HowToPlay>& t) {
    t.Field("touchPage", &HowToPlay::touchPage);
    t.Field("keysPage", &HowToPlay::keysPage);
    t.Field("gamepadPage", &HowToPlay::gamepadPage);
    t.Field("touchTab", &HowToPlay::touchTab);
    t.Field("keysTab", &HowToPlay::keysTab);
    t.Field("gamepadTab", &HowToPlay::gamepadTab);
    t.Field("selectedColor", &HowToPlay::selectedColor);
    t.Field("tabColor", &HowToPlay::tabColor);
    t.Operation("ShowTouch", &HowToPlay::ShowTouch);
    t.Operation("ShowKeys", &HowToPlay::ShowKeys);
    t.Operation("ShowGamepad", &HowToPlay::ShowGamepad);
}

void HowToPlay::OnEnable() {
    // Chosen afresh each time the panel is enabled, so a page picked earlier is not remembered.
    switch (Input::Of(world()).lastDevice()) {
        case InputDevice::Touch: ShowTouch(); break;
        case InputDevice::Keyboard:
        case InputDevice::Mouse: ShowKeys(); break;
        case InputDevice::Gamepad: ShowGamepad(); break;
    }
}

void HowToPlay::OnUpdate() {
    const Input& in = Input::Of(world());
    // The pages do not wrap round. With both directions pressed in one frame, page 1 goes to 0 and
    // then back to 1, as the second test sees the page already changed.
    if ((in.GetKeyDown(Key::Left) || in.GetKeyDown(Key::A)) && shown_ > 0) Show(shown_ - 1);
    if ((in.GetKeyDown(Key::Right) || in.GetKeyDown(Key::D)) && shown_ + 1 < PageCount) Show(shown_ + 1);
}

void HowToPlay::ShowTouch() { Show(0); }
void HowToPlay::ShowKeys() { Show(1); }
void HowToPlay::ShowGamepad() { Show(2); }

void HowToPlay::Show(int page) {
    shown_ = page;
    // The order here gives the pages their numbers, which the three calls above rely on.
    const std::array<const Ref<SceneObject>*, PageCount> pages = {&touchPage, &keysPage, &gamepadPage};
    const std::array<const Ref<Image>*, PageCount> tabs = {&touchTab, &keysTab, &gamepadTab};
    for (int i = 0; i < PageCount; ++i) {
        if (SceneObject* o = pages[static_cast<size_t>(i)]->get()) o->SetActive(i == page);
        if (Image* tab = tabs[static_cast<size_t>(i)]->get()) tab->color = i == page ? selectedColor : tabColor;
    }
}

PA_REGISTER_COMPONENT(HowToPlay)

}  // namespace pa::game
