/*
 * Swaps the panel it sits on with the covered one, keeping the two from showing together.
 */
#include "game/menus/PanelSwitch.h"

#include "engine/core/SceneObject.h"

namespace pa::game {

void PanelSwitch::Describe(TypeBuilder<PanelSwitch>& t) {
    t.Field("covered", &PanelSwitch::covered);
    t.Operation("Open", &PanelSwitch::Open);
    t.Operation("Close", &PanelSwitch::Close);
}

void PanelSwitch::Open() {
    if (SceneObject* c = covered.get()) c->SetActive(false);
    object().SetActive(true);
}

void PanelSwitch::Close() {
    object().SetActive(false);
    if (SceneObject* c = covered.get()) c->SetActive(true);
}

void PanelSwitch::OnDisable() {
    // Hidden with its parent: closed for the next time the parent shows.
    if (object().activeSelf()) object().SetActive(false);
    // Runs for every way of being disabled, so the covered panel returns even when Close was not
    // called.
    if (SceneObject* c = covered.get()) c->SetActive(true);
}

PA_REGISTER_COMPONENT(PanelSwitch)

}  // namespace pa::game
