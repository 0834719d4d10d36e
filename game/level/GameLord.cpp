#include "game/level/GameLord.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/run/RunReport.h"
#include "engine/run/Trace.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/flow/SceneChanger.h"
#include "game/level/GameObjective.h"
#include "game/level/LevelSelector.h"
#include "game/player/PlayerControl.h"
#include "game/player/SmoothCameraFollow.h"
#include "game/state/UniversalFunction.h"
#include "game/units/DamageReceptor.h"
#include "game/units/Tally.h"
#include "game/units/WaterAttack.h"

namespace pa::game {

namespace {
constexpr float TitleTime = 1.5f;
constexpr float SubtitleTime = 2;
constexpr float SubtitleFadeTime = 1;
constexpr float AdsDelay = 0.75f;

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void Exit(const Ref<SceneObject>& group) {
    if (!group) return;
    if (Animator* animator = group->GetComponent<Animator>()) animator->SetTrigger("exit");
}

void SetText(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}
}  // namespace

void GameLord::Describe(TypeBuilder<GameLord>& t) {
    t.Field("scaneChanger", &GameLord::scaneChanger);
    t.Field("levelSelector", &GameLord::levelSelector);
    t.Field("player", &GameLord::player);
    t.Field("cameraFollower", &GameLord::cameraFollower);
    t.Field("adsLord", &GameLord::adsLord);
    t.Field("playerControlUI", &GameLord::playerControlUI);
    t.Field("finishPanel", &GameLord::finishPanel);
    t.Field("gameOverPanel", &GameLord::gameOverPanel);
    t.Field("winPanel", &GameLord::winPanel);
    t.Field("pausePanel", &GameLord::pausePanel);
    t.Field("levelTitle", &GameLord::levelTitle);
    t.Field("levelSubtitle", &GameLord::levelSubtitle);
    t.Field("levelTitleText", &GameLord::levelTitleText);
    t.Field("levelSubtitleText", &GameLord::levelSubtitleText);
    t.Field("progressTrackerTitle", &GameLord::progressTrackerTitle);
    t.Field("progressTracker", &GameLord::progressTracker);
    t.Field("gameOverNote", &GameLord::gameOverNote);
    t.Field("defeatedNote", &GameLord::defeatedNote);
    t.Field("drownedNote", &GameLord::drownedNote);
    t.Field("fellNote", &GameLord::fellNote);
    t.Field("winClip", &GameLord::winClip);
    t.Field("loseClip", &GameLord::loseClip);
    t.Field("musicSource", &GameLord::musicSource);
    t.Operation("Pause", &GameLord::Pause);
    t.Operation("UnPause", &GameLord::UnPause);
    t.Operation("GameOver", &GameLord::GameOver);
    t.Operation("StartingPhase", &GameLord::StartingPhase);
    t.Operation("ShowAds", &GameLord::ShowAds);
}

void GameLord::OnStart() { StartingPhase(); }

void GameLord::StartingPhase() {
    switch (phases) {
    case 0:
        SetActive(levelTitle, true);
        SetActive(levelSubtitle, false);
        SetActive(playerControlUI, false);
        CallLater("StartingPhase", TitleTime);
        break;
    case 1:
        Exit(levelTitle);
        SetActive(levelSubtitle, true);
        CallLater("StartingPhase", SubtitleTime);
        break;
    case 2:
        Exit(levelSubtitle);
        SetActive(levelTitle, false);
        CallLater("StartingPhase", SubtitleFadeTime);
        break;
    case 3:
        // Runs after an early ending too, and then shows the controls over the finish panel.
        if (adsLord) adsLord->HideBanner();
        SetActive(levelSubtitle, false);
        SetActive(playerControlUI, true);
        break;
    default:
        break;
    }
    ++phases;
}

void GameLord::OnUpdate() {
    // A hero removed without dying (carried out of the level by a boundary) can never raise its
    // death event; without this the level would wait for an ending that never comes.
    if (watchedPlayer.IsDestroyed() && !isFinished) {
        watchedPlayer = nullptr;
        Tally(*this, "playerDeaths");
        Lose(fellNote);
    }
    // An ended level has nothing to pause: its panel already stops play.
    if (isFinished) return;
    Input& input = Input::Of(world());
    // Play that went on while the player looked away would be lost to them, so a level that
    // loses focus pauses and waits for the player to resume it.
    if (input.focusLost()) {
        if (!UniversalFunction::isPaused) Pause();
        return;
    }
    if (!input.GetKeyDown(Key::Escape)) return;
    if (UniversalFunction::isPaused) UnPause();
    else Pause();
}

void GameLord::Pause() {
    if (Trace* trace = Trace::Of(world())) trace->Write("level.pause");
    world().time().timeScale = 0;
    SetActive(pausePanel, true);
    UniversalFunction::isPaused = true;
}

void GameLord::UnPause() {
    if (Trace* trace = Trace::Of(world())) trace->Write("level.resume");
    world().time().timeScale = 1;
    SetActive(pausePanel, false);
    UniversalFunction::isPaused = false;
}

void GameLord::SetLose(GameObjective& loseLevel, bool trackLoseObjective, std::string loseNote) {
    loseLevel.levelFinished.AddListener(*this, [this, note = std::move(loseNote)] { Lose(note); });
    if (trackLoseObjective) trackedObjective = &loseLevel;
}

void GameLord::SetLevel(GameObjective& level, bool trackWinObjective) {
    objective = &level;
    SetText(levelTitleText, level.levelName);
    SetText(levelSubtitleText, level.objectiveInfo);
    if (trackWinObjective) trackedObjective = objective;
    SetEvents();
}

void GameLord::SetEvents() {
    if (player && player->receptor) {
        // Counted only while the level is on: a run's deaths are the losses the hero's death caused.
        player->receptor->deadEvent.AddListener(*this, [this] {
            if (!isFinished) Tally(*this, "playerDeaths");
            // The killing blow's ID is the last one taken.
            const DamageReceptor* hero = player ? player->receptor.get() : nullptr;
            const bool drowned = hero && !hero->AttackIDs().empty() && hero->AttackIDs().back() == WaterAttackID;
            Lose(drowned ? drownedNote : defeatedNote);
        });
        // A hero already dead when the level is wired stays as the rules have it: no ending.
        if (!player->receptor->isDead) watchedPlayer = player->receptor;
    }
    if (objective) objective->levelFinished.AddListener(*this, [this] { LevelCompleted(); });
    // Left untracked when a lose condition asked to be tracked without naming its objective.
    if (trackedObjective)
        trackedObjective->refreshProgress.AddListener(*this, [this] { RefreshProgressText(); });
}

void GameLord::RefreshProgressText() {
    if (!trackedObjective) return;
    SetText(progressTrackerTitle, trackedObjective->progressName);
    SetText(progressTracker, trackedObjective->progressInfo);
}

void GameLord::FinishLevel() {
    SetActive(finishPanel, true);
    SetActive(playerControlUI, false);
    // Play is over for the player: the hero takes no more commands, and the HUD's health bar
    // keeps what the level ended with, though foes may still strike the hero behind the panel.
    if (player) player->SetEnabled(false);
    if (cameraFollower) cameraFollower->target = nullptr;
    isFinished = true;
    CallLater("ShowAds", AdsDelay);
}

void GameLord::ShowAds() {
    if (!adsLord) return;
    adsLord->ShowBanner();
    adsLord->ShowInterstitial();
}

void GameLord::Lose(const std::string& note) {
    if (isFinished) return;
    if (!note.empty()) SetText(gameOverNote, note);
    GameOver();
}

void GameLord::GameOver() {
    if (isFinished) return;
    FinishLevel();
    SetActive(gameOverPanel, true);
    if (musicSource && loseClip) {
        musicSource->clip = loseClip;
        musicSource->Play();
    }
    Report("lost");
}

void GameLord::LevelCompleted() {
    if (isFinished) return;
    FinishLevel();
    SetActive(winPanel, true);
    if (levelSelector) levelSelector->NextLevel();
    if (musicSource && winClip) {
        musicSource->clip = winClip;
        musicSource->Play();
    }
    Report("won");
}

void GameLord::Report(const char* outcome) {
    if (Trace* trace = Trace::Of(world())) trace->Write("level.end", {{"outcome", outcome}});
    // Headless runs sum up how the level ended, and when.
    RunReport* report = world().Service<RunReport>();
    if (!report) return;
    report->SetOutcome(outcome);
    report->counters["levelFinishedMs"] = std::llround(world().time().time * 1000.0);
    // How close a won level came to being lost: what the hero has left of its durability.
    const DamageReceptor* hero = player ? player->receptor.get() : nullptr;
    if (hero && hero->maxDurability > 0) {
        const float left = std::fmax(0.0f, std::fmin(hero->durability, hero->maxDurability));
        report->counters["playerHealthLeftPct"] = std::lround(left / hero->maxDurability * 100.0f);
    }
}

PA_REGISTER_COMPONENT(GameLord)

}  // namespace pa::game
