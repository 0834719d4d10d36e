/*
 * Chooses a level number, clones that level's template into the scene and hands the result over in
 * two steps. OnStart clones, gathers the objectives from the clone's root, starts the music and
 * lets a duel change the clone; SetLevel runs after the hand-over delay and passes the player's
 * unit and the objectives to the director. NextLevel moves the number on and stores it. The level
 * number is zero-based throughout and doubles as the index into the templates and the music.
 */
#include "game/level/LevelSelector.h"

#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/run/LevelChoice.h"
#include "game/flow/ProgressStore.h"
#include "game/level/DuelOperator.h"
#include "game/level/GameLord.h"
#include "game/level/GameObjective.h"
#include "game/level/LoseCondition.h"
#include "game/player/PlayerConfiguration.h"
#include "game/player/PlayerControl.h"
#include "game/state/UniversalFunction.h"

namespace pa::game {

namespace {

// None when the store could not be read; a world without a store plays the first level.
std::optional<int> Read(World& world, const std::string& key) {
    if (!ProgressStore::Present(world)) return ProgressKeys::defaultValue;
    return ProgressStore::ReadKnown(world, key, ProgressKeys::defaultValue);
}
}  // namespace

void LevelSelector::Describe(TypeBuilder<LevelSelector>& t) {
    t.Field("levelObjects", &LevelSelector::levelObjects);
    t.Field("musics", &LevelSelector::musics);
    t.Field("musicSource", &LevelSelector::musicSource);
    t.Field("gameLord", &LevelSelector::gameLord);
    t.Field("duelOperator", &LevelSelector::duelOperator);
    t.Field("prefix", &LevelSelector::prefix);
    t.Operation("SetLevel", &LevelSelector::SetLevel);
    t.Operation("NextLevel", &LevelSelector::NextLevel);
}

void LevelSelector::OnStart() {
    World& w = world();
    // A failed read plays the default level here; NextLevel reads the unlocked number itself and
    // treats a failure differently.
    levelNumber = Read(w, ProgressKeys::CurrentLevel(prefix)).value_or(ProgressKeys::defaultValue);
    // A level chosen for this run wins over the stored one. With 5 templates a choice of 4 plays
    // the last; a choice of 5 is reported as level 6 and the stored number stands. A negative
    // choice passes this test and is put back to 0 below.
    if (std::optional<int> chosen = LevelChoice::Take(w)) {
        if (*chosen < static_cast<int>(levelObjects.size())) levelNumber = *chosen;
        else
            w.log().Error("there is no level " + std::to_string(*chosen + 1) + " here: \"" + object().name +
                          "\" has " + std::to_string(levelObjects.size()) + "; playing the stored one");
    }
    // Past the last level the campaign starts over; the stored number stays until the next
    // win. Only a hand-edited store holds a negative number: it starts over too.
    if (levelNumber < 0 || levelNumber >= static_cast<int>(levelObjects.size())) levelNumber = 0;

    const size_t index = static_cast<size_t>(levelNumber);
    // Still needed after the wrap to 0: with an empty list, index 0 is out of range too. Returning
    // here also leaves SetLevel unscheduled, so the director receives no objective.
    if (index >= levelObjects.size() || !levelObjects[index]) {
        w.log().Error("LevelSelector on \"" + object().name + "\" has no level template for level " +
                      std::to_string(levelNumber) + "; the scene has no level");
        return;
    }
    SceneObject& clone = w.Clone(levelObjects[index]->root(), nullptr);
    levelObject = clone;

    // Without an objective the clone stays in the scene, but SetLevel gives up at its first test,
    // so the player's unit is not handed over either.
    level = clone.GetComponent<GameObjective>();
    if (!level)
        w.log().Error("level template " + levelObjects[index].path() +
                      " has no objective on its root; the level cannot be won");
    if (const LoseCondition* lose = clone.GetComponent<LoseCondition>()) {
        loseLevel = lose->loseObjective;
        trackLoseCondition = lose->trackLoseObjective;
        loseNote = lose->loseNote;
    }

    if (musicSource) {
        if (index < musics.size()) {
            musicSource->clip = musics[index];
            musicSource->Play();
        } else {
            w.log().Warning("LevelSelector on \"" + object().name + "\" has no music for level " +
                            std::to_string(levelNumber));
        }
    }

    // Must come before the hand-over: SetLevel reads the PlayerConfiguration from this same clone,
    // after the duel has been configured on it.
    if (duelOperator) duelOperator->ConfigureDuel(clone);
    CallLater("SetLevel", PlayerHandOverDelay);
}

void LevelSelector::SetLevel() {
    if (!level) return;
    playerConfig = level->GetComponent<PlayerConfiguration>();
    if (!playerConfig)
        world().log().Error("level template " + level->object().name +
                            " has no PlayerConfiguration on its root; the player has no unit");
    if (!gameLord) return;
    if (playerConfig && gameLord->player)
        gameLord->player->SetPlayer(playerConfig->player.get(), playerConfig->playerName,
                                    playerConfig->playerColor, playerConfig->playerAvatar);
    if (loseLevel) gameLord->SetLose(*loseLevel, trackLoseCondition, loseNote);
    // The HUD follows the level's objective unless the lose condition claimed the tracker; a level
    // without a LoseCondition keeps the false default and tracks the win.
    gameLord->SetLevel(*level, !trackLoseCondition);
}

void LevelSelector::NextLevel() {
    // Leaves before the number moves, so a duel changes neither the level number nor the store.
    if (duelOperator) return;
    ++levelNumber;
    World& w = world();
    if (!ProgressStore::Present(w)) {
        w.log().Warning("no progress store: level " + std::to_string(levelNumber) + " is not kept");
        return;
    }
    const std::optional<int> unlocked = Read(w, ProgressKeys::UnlockedLevel(prefix));
    ProgressStore::Write(w, ProgressKeys::CurrentLevel(prefix), levelNumber);
    // Unknown when the read failed: better not raised than lowered.
    if (unlocked && *unlocked < levelNumber) ProgressStore::Write(w, ProgressKeys::UnlockedLevel(prefix), levelNumber);
}

PA_REGISTER_COMPONENT(LevelSelector)

}  // namespace pa::game
