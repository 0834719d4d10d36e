/*
 * Keeps the state and highlight of one hero button. Select passes the button to its manager, which
 * calls UnSelect on the buttons in its list, and then marks this one as selected.
 */
#include "game/menus/HeroSelectionUnit.h"

#include "engine/core/SceneObject.h"
#include "game/menus/HeroSelectionManager.h"

namespace pa::game {

void HeroSelectionUnit::Describe(TypeBuilder<HeroSelectionUnit>& t) {
    t.Field("hero", &HeroSelectionUnit::hero);
    t.Field("selectionHighlight", &HeroSelectionUnit::selectionHighlight);
    t.Field("manager", &HeroSelectionUnit::manager);
    t.Field("lockKey", &HeroSelectionUnit::lockKey);
    t.Field("lockAmount", &HeroSelectionUnit::lockAmount);
    t.Field("lockHint", &HeroSelectionUnit::lockHint);
    t.Field("heroName", &HeroSelectionUnit::heroName);
    t.Field("heroColor", &HeroSelectionUnit::heroColor);
    t.Field("heroAvatar", &HeroSelectionUnit::heroAvatar);
    t.Operation("Select", &HeroSelectionUnit::Select);
    t.Operation("UnSelect", &HeroSelectionUnit::UnSelect);
}

void HeroSelectionUnit::OnStart() { UnSelect(); }

// Without a manager the button still highlights itself, but nothing is saved and no other button
// is cleared.
void HeroSelectionUnit::Select() {
    // The manager first clears every highlight of the panel, this one's included.
    if (manager) manager->Select(*this);
    // Must come after the manager's call, whose UnSelectAll would set it back to false.
    isSelected = true;
    if (selectionHighlight) selectionHighlight->SetActive(true);
}

void HeroSelectionUnit::UnSelect() {
    isSelected = false;
    if (selectionHighlight) selectionHighlight->SetActive(false);
}

PA_REGISTER_COMPONENT(HeroSelectionUnit)

}  // namespace pa::game
