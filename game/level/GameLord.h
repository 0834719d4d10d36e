#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/level/GameObjective.h"

namespace pa {
class AudioSource;
class Text;
}  // namespace pa

namespace pa::game {

class AdsManager;
class DamageReceptor;
class LevelSelector;
class PlayerControl;
class SceneChanger;
class SmoothCameraFollow;

// The director of a level scene: the intro (title, subtitle, then the on-screen controls),
// the pause on Escape, the HUD's progress tracker, and the one ending of the level.
//
// It does not find the level itself: the level selector hands over the lose objective and the
// level's objective a tenth of a second into the scene, once the level's content has started
// up and its receptors have replaced their events. The first ending wins; a win asks the
// selector to store the next level. Either ending shows the ads 0.75 s later, in scaled time,
// so a paused game holds them back.
class GameLord : public Component {
public:
    // Held for content; the director itself never changes the scene.
    Ref<SceneChanger> scaneChanger;
    Ref<LevelSelector> levelSelector;
    Ref<PlayerControl> player;
    Ref<SmoothCameraFollow> cameraFollower;
    Ref<AdsManager> adsLord;  // optional
    Ref<SceneObject> playerControlUI;
    Ref<SceneObject> finishPanel;
    Ref<SceneObject> gameOverPanel;
    Ref<SceneObject> winPanel;
    Ref<SceneObject> pausePanel;
    // May carry an Animator with the trigger "exit".
    Ref<SceneObject> levelTitle;
    Ref<SceneObject> levelSubtitle;
    Ref<Text> levelTitleText;
    Ref<Text> levelSubtitleText;
    Ref<Text> progressTrackerTitle;
    Ref<Text> progressTracker;
    AudioClipRef winClip;           // optional
    AudioClipRef loseClip;          // optional
    Ref<AudioSource> musicSource;   // optional; the ending clip replaces the music
    // Why the level was lost, on the defeat panel's `gameOverNote` (optional): the hero beaten,
    // drowned, or carried off the level, or the lose objective's own note (`SetLose`). An empty
    // note leaves the panel's text as it is.
    Ref<Text> gameOverNote;
    std::string defeatedNote;
    std::string drownedNote;
    std::string fellNote;

    // The lose objective: its finishing loses the level. Tracked on the HUD if asked.
    void SetLose(GameObjective& loseLevel, bool trackLoseObjective, std::string loseNote = "");
    // The level's objective: its finishing wins. Also starts watching the player's death.
    void SetLevel(GameObjective& level, bool trackWinObjective);
    void Pause();
    void UnPause();
    void GameOver();

    // Working state, for the tests' and the runtime's eyes.
    bool IsFinished() const { return isFinished; }
    int Phases() const { return phases; }
    GameObjective* Objective() const { return objective.get(); }
    GameObjective* TrackedObjective() const { return trackedObjective.get(); }

    static void Describe(TypeBuilder<GameLord>& t);
    void OnStart() override;
    void OnUpdate() override;

private:
    void LevelCompleted();
    void RefreshProgressText();
    void StartingPhase();
    void SetEvents();
    void FinishLevel();
    void ShowAds();
    void Report(const char* outcome);
    void Lose(const std::string& note);

    Ref<GameObjective> objective;
    Ref<DamageReceptor> watchedPlayer;  // the player's receptor once the level is wired
    Ref<GameObjective> trackedObjective;
    bool isFinished = false;
    int phases = 0;
};

}  // namespace pa::game
