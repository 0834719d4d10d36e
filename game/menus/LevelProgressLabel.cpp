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
        // The win that comes next is the unlocked level's; further ahead more wins follow it.
        const LevelSelectionLabel* label = names.get();
        const auto next = static_cast<size_t>(unlocked);
        const std::string name = label && next < label->levelNames.size() ? label->levelNames[next]
                                                                          : "the open level";
        const int more = index - unlocked - 1;
        text->text = more == 0 ? "Win " + name + " to open"
                               : "Win " + name + " and " + std::to_string(more) + (more == 1 ? " more level" : " more levels") +
                                     " to open";
    }
}

PA_REGISTER_COMPONENT(LevelProgressLabel)

}  // namespace pa::game
