/*
 * Copies the name of the shown level into the text every frame, so the arrows of the level screen
 * need not notify it.
 */
#include "game/menus/LevelSelectionLabel.h"

#include "engine/ui/Text.h"
#include "game/menus/LevelSelectionManager.h"

namespace pa::game {

void LevelSelectionLabel::Describe(TypeBuilder<LevelSelectionLabel>& t) {
    t.Field("screen", &LevelSelectionLabel::screen);
    t.Field("label", &LevelSelectionLabel::label);
    t.Field("levelNames", &LevelSelectionLabel::levelNames);
    t.Field("otherText", &LevelSelectionLabel::otherText);
}

void LevelSelectionLabel::OnUpdate() {
    if (!screen || !label) return;
    int index = screen->shownIndex();
    // With ten names, index 9 is the last one named and index 10 falls to otherText.
    bool named = index >= 0 && static_cast<size_t>(index) < levelNames.size();
    label->text = named ? levelNames[static_cast<size_t>(index)] : otherText;
}

PA_REGISTER_COMPONENT(LevelSelectionLabel)

}  // namespace pa::game
