/*
 * Carries hero picks from one scene to another in static fields, and builds the keys of stored
 * level progress. KeepPick spreads a pick over those fields and PickOf gathers it again under the
 * same key.
 */
#include "game/state/UniversalFunction.h"

namespace pa::game {

void UniversalFunction::SaveCharacter(const TemplateRef& character, const std::string& key) {
    // emplace leaves an existing entry alone, so the old hero has to go first.
    savedChars.erase(key);
    savedChars.emplace(key, character);
}

void UniversalFunction::SavePlayerData(const std::string& name, const Color& color,
                                       const AssetRef<Sprite>& avatar) {
    playerName = name;
    playerColor = color;
    playerAvatar = avatar;
}

void UniversalFunction::SaveEnemyData(const std::string& name) { enemyName = name; }

void UniversalFunction::KeepPick(const std::string& key, const HeroPick& pick) {
    SaveCharacter(pick.hero, key);
    if (key == "player") SavePlayerData(pick.name, pick.color, pick.avatar);
    else if (key == "enemy") SaveEnemyData(pick.name);
}

HeroPick UniversalFunction::PickOf(const std::string& key) {
    HeroPick pick;
    // Uses find, because indexing would add an empty entry for a key nobody picked.
    if (auto it = savedChars.find(key); it != savedChars.end()) pick.hero = it->second;
    if (key == "player") {
        pick.name = playerName;
        pick.color = playerColor;
        pick.avatar = playerAvatar;
    } else if (key == "enemy") {
        // Colour and avatar keep their empty defaults, as KeepPick stores neither for the enemy.
        pick.name = enemyName;
    }
    return pick;
}

void UniversalFunction::ResetForTests() {
    isPaused = false;
    savedChars = {};
    playerName.clear();
    playerColor = Color{0, 0, 0, 0};
    playerAvatar = {};
    enemyName.clear();
    bannerUnitID.clear();
    interstitialUnitID.clear();
    rewardedUnitID.clear();
}

std::string ProgressKeys::CurrentLevel(std::string_view prefix) {
    return std::string(prefix) + std::string(currentLevelKey);
}

std::string ProgressKeys::UnlockedLevel(std::string_view prefix) {
    return std::string(prefix) + std::string(unlockedLevelKey);
}

std::string ProgressKeys::CampaignPrefix(std::string_view dataName) {
    return std::string(dataName) + "-";
}

std::string ProgressKeys::CampaignCurrentLevel(std::string_view dataName) {
    // For the data name "2" the prefix is "2-" and the key "2-current-level", which a level scene
    // with that prefix also gets.
    return CurrentLevel(CampaignPrefix(dataName));
}

std::string ProgressKeys::CampaignUnlockedLevel(std::string_view dataName) {
    return UnlockedLevel(CampaignPrefix(dataName));
}

}  // namespace pa::game
