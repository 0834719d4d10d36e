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
// A tenth of a second later, once the clone has started up, it hands the player's unit to the
// controls and the objectives to the director. A win stores the next level as current and
// raises the unlocked level; a duel stores nothing.
class LevelSelector : public Component {
public:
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
    int ReadProgress(const std::string& key);
    void WriteProgress(const std::string& key, int value);

    Ref<GameObjective> level;
    Ref<GameObjective> loseLevel;
    Ref<PlayerConfiguration> playerConfig;
    int levelNumber = 0;
    bool trackLoseCondition = false;
    std::string loseNote;
    Ref<SceneObject> levelObject;
};

}  // namespace pa::game
