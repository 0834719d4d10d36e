#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/ObjectTree.h"
#include "engine/math/Math.h"

namespace pa {
class Sprite;
}  // namespace pa

namespace pa::game {

// A hero picked on the hero selection screen, as it crosses into the duel scene: the template
// itself (not the preview) and what the level's panels show of it. The enemy's pick has no
// colour or avatar.
struct HeroPick {
    TemplateRef hero;  // none: nothing was picked under that key
    std::string name;
    Color color{0, 0, 0, 0};
    AssetRef<Sprite> avatar;
};

// The process-wide game state. Never instantiated; it sits under every folder and uses none.
//
// The state carries the hero selection screen's picks into a duel and holds the pause flag of
// the running level. Scene changes leave it alone and nothing of it is stored, so a restart
// forgets it. Only the game thread touches it.
class UniversalFunction {
public:
    UniversalFunction() = delete;

    static inline bool isPaused = false;
    // The chosen heroes under "player" and "enemy": the templates themselves, not clones.
    static inline std::map<std::string, TemplateRef> savedChars;
    static inline std::string playerName;
    static inline Color playerColor{0, 0, 0, 0};
    static inline AssetRef<Sprite> playerAvatar;
    static inline std::string enemyName;
    // Ad placements are configured on the ad manager; these stay empty.
    static inline std::string bannerUnitID;
    static inline std::string interstitialUnitID;
    static inline std::string rewardedUnitID;

    // Inserts or replaces the hero saved under `key`.
    static void SaveCharacter(const TemplateRef& character, const std::string& key);
    static void SavePlayerData(const std::string& name, const Color& color,
                               const AssetRef<Sprite>& avatar);
    static void SaveEnemyData(const std::string& name);

    // The one hand-over of a hero's pick from the hero selection screen to the duel: the screen
    // keeps each pick under "player" or "enemy" (in savedChars and the player's or enemy's
    // data above), the duel's operator takes them when its level starts (docs/levels.md, "A
    // hero's pick").
    static void KeepPick(const std::string& key, const HeroPick& pick);
    static HeroPick PickOf(const std::string& key);

    // Back to the values of a fresh process. The state outlives worlds, so tests that touch it
    // start from here.
    static void ResetForTests();
};

// The keys of level progress in the persistent store. Every key ends in one of two base keys;
// a level scene puts its selector's prefix in front, the campaign screen a campaign's data name
// and a hyphen, the level screen nothing. So campaign N's screen and a level scene with the
// prefix "N-" meet on the same keys. Every read passes `defaultValue`.
struct ProgressKeys {
    static constexpr std::string_view currentLevelKey = "current-level";
    static constexpr std::string_view unlockedLevelKey = "unlocked-level";
    static constexpr int defaultValue = 0;

    // A level scene's keys, from its level selector's prefix.
    static std::string CurrentLevel(std::string_view prefix);
    static std::string UnlockedLevel(std::string_view prefix);

    // The campaign selection screen's keys, from a campaign's data name.
    static std::string CampaignCurrentLevel(std::string_view dataName);
    static std::string CampaignUnlockedLevel(std::string_view dataName);
    // The prefix a campaign's level scene needs to meet that screen.
    static std::string CampaignPrefix(std::string_view dataName);
};

}  // namespace pa::game
