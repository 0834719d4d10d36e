#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdsService.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/run/RunReport.h"
#include "engine/store/IntStore.h"
#include "engine/ui/Text.h"
#include "game/level/GameLord.h"
#include "game/level/LevelSelector.h"
#include "game/player/PlayerControl.h"
#include "game/player/SmoothCameraFollow.h"
#include "game/units/DamageReceptor.h"
#include "support/TempFolder.h"

namespace pa::test {

// A level scene as content builds it, from JSON files in a scratch asset folder: the
// director, the selector with its campaign of levels, the player's controls, the camera rig,
// the HUD's title, subtitle, tracker, panels and fade panel, a scene changer, a music source,
// and optionally an ad manager and a duel operator. The scene "hero-selection" exists too. The world has the services the runtime gives it: an in-memory store,
// physics, the recording sound back end, the ads stand-in and a run report.
//
// Level i of the campaign ("LEVEL i") is won by breaking its crate; its hero "Vex" is a
// plain unit inside the content. A lose condition, when asked for, names a 3 s clock. The duel
// arena has two spawn points; the heroes "knight", "rogue" and "dummy" can be picked for it.
struct LevelOptions {
    std::string prefix;
    int levels = 3;
    bool ads = true;
    enum class Lose { None, Untracked, Tracked } lose = Lose::None;
    bool duel = false;
    // Extra fields of the duel operator, as JSON members: "\"defaultEnemy\": ...".
    std::string duelFields;
    // The store in this folder on disk (waiting briefly for a lock), not in memory.
    std::filesystem::path storeFolder;
};

struct LevelSceneRig {
    static constexpr float FrameDt = 1.0f / 60.0f;

    explicit LevelSceneRig(const LevelOptions& options = {});

    // Runs the scene's first frame; t = 0 of the set-up is that frame's time.
    void Start();
    void RunFor(double seconds);
    // Runs frames until `seconds` after the first frame.
    void RunUntil(double seconds);
    double Now() const { return world.time().time - startTime; }

    // The template of a hero that can be picked.
    TemplateRef Hero(const std::string& name);

    // Breaks the crate of the level being played: its objective finishes.
    void BreakCrate();
    void KillPlayer();
    void PressEscape();
    // Unit of the player, as the level content holds it.
    SceneObject* LevelHero() const;

    bool Active(const char* path) const { return world.FindObject("HUD")->Find(path)->activeSelf(); }
    std::string TextOf(const char* path) const;
    int ExitTriggers(const char* path) const;
    std::vector<std::string> AdLines();
    std::vector<std::string> ClipsStarted() const { return audio->ClipsStarted(); }

    TempFolder folder;
    ContentLoader content;
    World world{1};
    IntStore* store = nullptr;
    NullAudioBackend* audio = nullptr;
    RunReport* report = nullptr;
    size_t adCallsBefore = 0;

    game::GameLord* lord = nullptr;
    game::LevelSelector* selector = nullptr;
    game::PlayerControl* controls = nullptr;
    game::SmoothCameraFollow* rig = nullptr;
    double startTime = 0;
    float nextAttackID = 1;
};

}  // namespace pa::test
