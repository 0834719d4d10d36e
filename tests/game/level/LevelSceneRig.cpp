/*
 * Builds a small playable level scene out of JSON text and drives it frame by frame for tests. The
 * constructor fills the placeholders of the templates, writes the results to the rig's folder,
 * installs the services, and only then loads the scene "level" through the content loader. It
 * keeps pointers to the objects the other methods act on. A test may adjust the loaded scene
 * before calling Start, which runs the first frame and sets the zero of the clock that RunUntil
 * counts from.
 */
#include "tests/game/level/LevelSceneRig.h"

#include <chrono>
#include <stdexcept>

#include "engine/app/PlayServices.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"

namespace pa::test {

namespace {

// Continues the search behind the inserted value, so a value that contains its own key is not
// expanded again and the loop ends. The key must not be empty, since an empty one is found at
// every position.
std::string Replace(std::string text, const std::string& key, const std::string& value) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

// A bare list of components without brackets, so that it can stand alone in an array or be
// followed by more entries. $HP goes in as a number, $SELF inside quotes.
constexpr const char* HeroUnit = R"(
      {"type": "UnitStats"},
      {"type": "UnitController", "stats": "$SELF"},
      {"type": "DamageReceptor", "maxDurability": $HP, "durability": $HP, "isShaking": false, "unitControl": "$SELF"})";

// $LOSE stands between two array entries and has no comma of its own: the text put there brings
// one, and an empty text leaves the array valid. The clock is in each level, but decides a loss
// only when a LoseCondition refers to it.
constexpr const char* LevelTemplate = R"({
  "name": "Level$I",
  "components": [
    {"type": "DestroyObjective", "levelName": "LEVEL $I", "objectiveInfo": "BREAK THE CRATE",
     "progressName": "CRATES", "targets": ["@Crate"]},
    $LOSE
    {"type": "PlayerConfiguration", "player": "@Hero", "playerName": "Vex", "playerColor": "#ff8000"}
  ],
  "children": [
    {"name": "Crate", "components": [{"type": "DamageReceptor", "maxDurability": 30, "durability": 30, "isShaking": false}]},
    {"name": "Clock", "components": [{"type": "SurviveObjective", "time": 3, "progressName": "TIME LEFT"}]},
    {"name": "Hero", "position": [0, 0, -3], "components": [$UNIT],
     "children": [{"name": "View", "components": [{"type": "CameraTag"}]}]}
  ]
})";

// Holds neither a "Crate" nor a "Hero", so in a duel BreakCrate throws and LevelHero finds nothing
// under that name.
constexpr const char* ArenaTemplate = R"({
  "name": "Arena",
  "components": [
    {"type": "BossObjective"},
    {"type": "PlayerConfiguration"},
    {"type": "ArenaSpawnPointInformer", "playerSpawnPoint": "@PlayerSpawn", "enemySpawnPoint": "@EnemySpawn"}
  ],
  "children": [
    {"name": "PlayerSpawn", "position": [-4, 0, 1], "rotation": [0, 90, 0]},
    {"name": "EnemySpawn", "position": [4, 0, 1], "rotation": [0, -90, 0]}
  ]
})";

constexpr const char* HeroTemplate = R"({
  "name": "$NAME",
  "components": [$UNIT,
    {"type": "HeroAI", "mainController": "$SELF"}
  ],
  "children": [{"name": "View", "components": [{"type": "CameraTag"}]}]
})";

// $LEVELS, $DUELREF, $ADSREF and $ADS stand outside quotes: their values must be complete JSON,
// such as "@Ads" with its quotes, or null. $PREFIX is already quoted and takes plain text.
constexpr const char* Scene = R"({"objects": [
  {"name": "Director", "components": [{"type": "GameLord", "scaneChanger": "@Changer",
    "levelSelector": "@Selector", "player": "@Controls", "cameraFollower": "@CameraRig", "adsLord": $ADSREF,
    "playerControlUI": "@HUD/OnScreen", "finishPanel": "@HUD/Finish", "gameOverPanel": "@HUD/GameOver",
    "winPanel": "@HUD/Win", "pausePanel": "@HUD/Pause",
    "levelTitle": "@HUD/Title", "levelSubtitle": "@HUD/Subtitle",
    "levelTitleText": "@HUD/Title/Text", "levelSubtitleText": "@HUD/Subtitle/Text",
    "progressTrackerTitle": "@HUD/Tracker/Title", "progressTracker": "@HUD/Tracker/Progress",
    "musicSource": "@Music"}]},
  {"name": "Selector", "components": [{"type": "LevelSelector", "levelObjects": [$LEVELS],
    "musicSource": "@Music", "gameLord": "@Director", "duelOperator": $DUELREF, "prefix": "$PREFIX"}]},
  {"name": "Duel", "components": [{"type": "DuelOperator", "sceneChanger": "@Changer" $DUELFIELDS}]},
  {"name": "Changer", "components": [{"type": "SceneChanger", "adsLord": $ADSREF, "fadePanel": "@HUD/Fade"}]},
  {"name": "Music", "components": [{"type": "AudioSource", "music": true, "loop": true}]},
  {"name": "Ads", "active": $ADS, "components": [{"type": "AdsManager", "showInitial": true, "bannerAdUnitId": "banner",
    "interstitialAdUnitId": "interstitial", "rewardedAdUnitId": "video"}]},
  {"name": "CameraRig", "components": [{"type": "SmoothCameraFollow"}]},
  {"name": "Controls", "components": [{"type": "PlayerControl", "cameraFollower": "@CameraRig"}]},
  {"name": "HUD", "children": [
    {"name": "OnScreen"},
    {"name": "Title", "components": [{"type": "Animator"}],
     "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
    {"name": "Subtitle", "components": [{"type": "Animator"}],
     "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
    {"name": "Tracker", "children": [
      {"name": "Title", "components": [{"type": "Text"}]},
      {"name": "Progress", "components": [{"type": "Text"}]}]},
    {"name": "Finish", "active": false},
    {"name": "GameOver", "active": false},
    {"name": "Win", "active": false},
    {"name": "Pause", "active": false},
    {"name": "Fade", "components": [{"type": "UIGroup"}]}
  ]}
]})";

// A unit's components; `self` is the reference to the unit's own object.
std::string Unit(float hp, const std::string& self) {
    return Replace(Replace(HeroUnit, "$HP", std::to_string(hp)), "$SELF", self);
}

}  // namespace

// The folder is declared before the content loader in the struct, so its path exists when the
// loader is built from it.
LevelSceneRig::LevelSceneRig(const LevelOptions& options)
    : folder("level-scene"), content(folder.path) {
    std::string levels;
    // A duel has the arena as its single level; the number of levels and the lose condition asked
    // for do not change it.
    if (options.duel) {
        folder.Write("templates/levels/arena.json", ArenaTemplate);
        levels = "\"templates/levels/arena.json\"";
    } else {
        std::string lose;
        if (options.lose != LevelOptions::Lose::None)
            lose = std::string(R"({"type": "LoseCondition", "loseObjective": "@Clock", "trackLoseObjective": )") +
                   (options.lose == LevelOptions::Lose::Tracked ? "true" : "false") + "},";
        // With two levels the list becomes "templates/levels/level0.json",
        // "templates/levels/level1.json": the comma goes before each entry but the first. Zero
        // levels give an empty list.
        for (int i = 0; i < options.levels; ++i) {
            const std::string n = std::to_string(i);
            std::string level = Replace(Replace(LevelTemplate, "$I", n), "$LOSE", lose);
            folder.Write("templates/levels/level" + n + ".json", Replace(level, "$UNIT", Unit(100, "@Hero")));
            levels += (i ? ", " : "") + ("\"templates/levels/level" + n + ".json\"");
        }
    }
    // The knight gets 250 durability, the other two 200. Unit has already filled in its own $SELF;
    // the outer replacement serves the HeroAI entry.
    for (const char* hero : {"knight", "rogue", "dummy"})
        folder.Write(std::string("templates/heroes/") + hero + ".json",
                     Replace(Replace(Replace(HeroTemplate, "$NAME", hero), "$UNIT", Unit(hero[0] == 'k' ? 250 : 200, "@")),
                             "$SELF", "@"));

    std::string scene = Scene;
    scene = Replace(scene, "$LEVELS", levels);
    scene = Replace(scene, "$PREFIX", options.prefix);
    scene = Replace(scene, "$DUELREF", options.duel ? "\"@Duel\"" : "null");
    // The placeholder directly follows a member, so extra fields need a leading comma, and no
    // fields must leave no comma behind.
    scene = Replace(scene, "$DUELFIELDS", options.duelFields.empty() ? "" : ", " + options.duelFields);
    // $ADSREF has to go before $ADS, which is its beginning: the other way round, "$ADSREF" would
    // turn into "trueREF". Without ads the "Ads" object stays in the scene, inactive, and nothing
    // refers to it.
    scene = Replace(scene, "$ADSREF", options.ads ? "\"@Ads\"" : "null");
    scene = Replace(scene, "$ADS", options.ads ? "true" : "false");
    folder.Write("scenes/level.json", scene);
    folder.Write("scenes/hero-selection.json", R"({"objects": [{"name": "HeroSelection"}]})");

    PlayServices services = InstallPlayServices(
        world, {.store = options.storeFolder.empty()
                             ? IntStore::InMemory()
                             : IntStore::Open(options.storeFolder, world.log(), std::chrono::milliseconds(20)),
                .layers = content.layers()});
    store = &services.store;
    audio = services.audio.null();
    report = &services.report;
    world.SetSceneSource(content.SceneSource());
    world.LoadSceneNow("level");

    // Looked up once, here. The rig does not look them up again after a scene change, so they
    // belong to this first load of the level.
    lord = world.FindObject("Director")->GetComponent<game::GameLord>();
    selector = world.FindObject("Selector")->GetComponent<game::LevelSelector>();
    controls = world.FindObject("Controls")->GetComponent<game::PlayerControl>();
    rig = world.FindObject("CameraRig")->GetComponent<game::SmoothCameraFollow>();
    // Clips are made in code: the scratch folder holds no sound files.
    for (int i = 0; i < options.levels; ++i)
        selector->musics.emplace_back(AudioClip::Silence("audio/music-" + std::to_string(i) + ".wav", 60));
    lord->winClip = AudioClipRef(AudioClip::Silence("audio/win.wav", 2));
    lord->loseClip = AudioClipRef(AudioClip::Silence("audio/lose.wav", 2));
    // Calls made while the scene loaded are counted here so that AdLines can leave them out.
    adCallsBefore = AdsService::Of(world).calls().records().size();
}

void LevelSceneRig::Start() {
    world.Frame(FrameDt);
    startTime = world.time().time;
}

// The microsecond taken off absorbs rounding: if 30 frames added up to just under 0.5 s, a 31st
// would run without it. Zero or negative seconds run no frame. World time has to advance with the
// frames, or the loop does not end.
void LevelSceneRig::RunFor(double seconds) {
    const double end = world.time().time + seconds - 1e-6;
    while (world.time().time < end) world.Frame(FrameDt);
}

// Start must have run, as Now counts from it. At 1 s, RunUntil(3) runs 2 s more; a moment already
// past runs nothing.
void LevelSceneRig::RunUntil(double seconds) { RunFor(seconds - Now()); }

TemplateRef LevelSceneRig::Hero(const std::string& name) {
    return TemplateRef(content.LoadTemplate("templates/heroes/" + name + ".json"));
}

// 1000 is far above the crate's durability of 30, so one hit breaks it. The attack ID is counted
// up and shared with KillPlayer, so no two hits from the rig carry the same one.
void LevelSceneRig::BreakCrate() {
    SceneObject* crate = selector->LevelObject()->Find("Crate");
    if (!crate) throw std::logic_error("the level has no crate");
    crate->GetComponent<game::DamageReceptor>()->TakeDamage(1000, nextAttackID++);
}

SceneObject* LevelSceneRig::LevelHero() const { return selector->LevelObject()->Find("Hero"); }

// Goes through the controls and not the level's "Hero", so it also works on a hero picked for a
// duel. 10000 exceeds the durability of each hero written here, 250 at most.
void LevelSceneRig::KillPlayer() {
    game::DamageReceptor* receptor = controls->receptor.get();
    if (!receptor) throw std::logic_error("the controls have no player unit yet");
    receptor->TakeDamage(10000, nextAttackID++);
}

// Press and release get a frame each, so the key is down for one whole frame. The call moves the
// world on by two frames, which counts towards RunUntil.
void LevelSceneRig::PressEscape() {
    Input& input = Input::Of(world);
    input.QueueKey(Key::Escape, true);
    world.Frame(FrameDt);
    input.QueueKey(Key::Escape, false);
    world.Frame(FrameDt);
}

// The path starts below the HUD and must name the object that holds the Text itself, such as
// "Title/Text" and not "Title".
std::string LevelSceneRig::TextOf(const char* path) const {
    return world.FindObject("HUD")->Find(path)->GetComponent<Text>()->text;
}

// The Animators sit on "Title" and "Subtitle", not on their "Text" children; other paths in this
// HUD have none to ask.
int LevelSceneRig::ExitTriggers(const char* path) const {
    return world.FindObject("HUD")->Find(path)->GetComponent<Animator>()->TriggerCount("exit");
}

// Skips as many lines as there were records at the end of the constructor, which relies on one
// line per record.
std::vector<std::string> LevelSceneRig::AdLines() {
    std::vector<std::string> all = AdsService::Of(world).calls().Lines();
    return {all.begin() + static_cast<long>(adCallsBefore), all.end()};
}

}  // namespace pa::test
