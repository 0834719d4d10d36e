#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/level/GameObjective.h"

namespace pa {
class AudioSource;
}

namespace pa::game {

class DuelOperator;
class GameLord;
class PlayerConfiguration;

// Puts the stored level of one campaign into a level scene and keeps the campaign's progress.
//
// At start-up it reads the current level number under its prefix, clones that level's
// template, plays its music and, in a duel, has the duel operator put the chosen heroes in.
// PlayerHandOverDelay later it hands the player's unit to the controls and the objectives to
// the director. A win stores the next level as current and raises the unlocked level; a duel
// stores nothing.
class LevelSelector : public Component {
public:
    // From the level's start-up to the hand-over of its PlayerConfiguration (the hero the level's
    // template names, or the one the duel put in) to PlayerControl::SetPlayer: by then the
    // cloned level has started up, its units' first frames included. The runs' timing, and so
    // every recorded run, depends on it.
    static constexpr float PlayerHandOverDelay = 0.1f;

    std::vector<TemplateRef> levelObjects;
    // The music of each level, by the same index.
    std::vector<AudioClipRef> musics;
    Ref<AudioSource> musicSource;
    Ref<GameLord> gameLord;
    // Set in duel scenes only: its presence makes the scene a duel.
    Ref<DuelOperator> duelOperator;
    // In front of the progress keys, so that several campaigns keep apart.
    std::string prefix;

    void NextLevel();

    // Working state, for the tests' eyes.
    int LevelNumber() const { return levelNumber; }
    SceneObject* LevelObject() const { return levelObject.get(); }
    GameObjective* Level() const { return level.get(); }
    GameObjective* LoseLevel() const { return loseLevel.get(); }

    static void Describe(TypeBuilder<LevelSelector>& t);
    void OnStart() override;

private:
    void SetLevel();

    Ref<GameObjective> level;
    Ref<GameObjective> loseLevel;
    Ref<PlayerConfiguration> playerConfig;
    int levelNumber = 0;
    bool trackLoseCondition = false;
    std::string loseNote;
    Ref<SceneObject> levelObject;
};

}  // namespace pa::game
