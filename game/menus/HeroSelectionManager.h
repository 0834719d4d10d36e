#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace pa::game {

class HeroSelectionUnit;

// One panel of the hero selection screen (the player's hero, or the duel enemy): its hero
// buttons, the stand with the live preview of the picked hero, and the select buttons that say
// whether the pick may be played. Every pick is saved at once in the global game state under
// `key`, also a locked one: the lock only decides which select button shows.
class HeroSelectionManager : public Component {
public:
    std::vector<Ref<HeroSelectionUnit>> selectionUnits;
    Ref<Transform> heroModelPos;
    Ref<SceneObject> selectButtonActive;  // optional: the working button, for an available hero
    Ref<SceneObject> selectButtonLocked;  // optional: the locked look, shown after any pick
    std::string key;                      // "player" or "enemy"

    void Select(HeroSelectionUnit& selected);
    // The current preview model; none before the first pick.
    SceneObject* preview() const { return spawnedModel.get(); }

    static void Describe(TypeBuilder<HeroSelectionManager>& t);
    void OnStart() override;

private:
    Ref<SceneObject> spawnedModel;

    void UnSelectAll();
    bool IsAvailable(const HeroSelectionUnit& unit);
};

}  // namespace pa::game
