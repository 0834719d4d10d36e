#pragma once

#include <string>

#include "engine/core/ObjectTree.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Sprite.h"

namespace pa::game {

class HeroSelectionManager;

// One hero button of a hero selection panel: the hero's template, what the duel shows of it,
// and the progress it waits for. A tap hands it to the panel's manager and highlights it.
class HeroSelectionUnit : public Component {
public:
    TemplateRef hero;
    Ref<SceneObject> selectionHighlight;
    Ref<HeroSelectionManager> manager;
    // A key of the persistent store; empty text means the hero is never locked.
    std::string lockKey;
    int lockAmount = 0;
    // What a player is told opens the hero while it is locked ("Win 2 Shore levels to unlock Nova").
    std::string lockHint;
    std::string heroName;
    Color heroColor{0, 0, 0, 0};
    SpriteRef heroAvatar;

    void Select();
    void UnSelect();
    bool selected() const { return isSelected; }

    static void Describe(TypeBuilder<HeroSelectionUnit>& t);
    void OnStart() override;

private:
    bool isSelected = false;
};

}  // namespace pa::game
