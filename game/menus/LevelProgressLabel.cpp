#include "game/menus/LevelProgressLabel.h"

#include "engine/ui/Text.h"
#include "game/menus/LevelSelectionLabel.h"
#include "game/menus/LevelSelectionManager.h"

namespace pa::game {

void LevelProgressLabel::Describe(TypeBuilder<LevelProgressLabel>& t) {
    t.Field("screen", &LevelProgressLabel::screen);
    t.Field("names", &LevelProgressLabel::names);
    t.Field("status", &LevelProgressLabel::status);
    t.Field("wonText", &LevelProgressLabel::wonText);
    t.Field("openText", &LevelProgressLabel::openText);
}

void LevelProgressLabel::OnUpdate() {
    const LevelSelectionManager* shown = screen.get();
    Text* text = status.get();
    if (!shown || !text) return;
    // Each win opens the next level, so the levels before the unlocked one are the won ones.
    const int index = shown->shownIndex();
    const int unlocked = shown->unlockedLevel();
    if (index < unlocked) {
        text->text = wonText;
    } else if (index == unlocked) {
        text->text = openText;
    } else {
        const LevelSelectionLabel* label = names.get();
        const auto opener = static_cast<size_t>(index - 1);
        const std::string name = label && opener < label->levelNames.size() ? label->levelNames[opener]
                                                                            : "the level before";
        text->text = "Win " + name + " to open";
    }
}

PA_REGISTER_COMPONENT(LevelProgressLabel)

}  // namespace pa::game
