/*
 * Fills in a campaign card's texts once, at start-up, from the stored unlocked levels. Both lines
 * rest on LevelsWon, which turns an unlocked level into a count of wins held within the card's own
 * total.
 */
#include "game/menus/CampaignProgress.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "game/flow/ProgressStore.h"
#include "game/state/UniversalFunction.h"

namespace pa::game {

void CampaignProgress::Describe(TypeBuilder<CampaignProgress>& t) {
    t.Field("campaignDataName", &CampaignProgress::campaignDataName);
    t.Field("levelCount", &CampaignProgress::levelCount);
    t.Field("requirementDataName", &CampaignProgress::requirementDataName);
    t.Field("requirementAmount", &CampaignProgress::requirementAmount);
    t.Field("requirementTitle", &CampaignProgress::requirementTitle);
    t.Field("wonText", &CampaignProgress::wonText);
    t.Field("lockedText", &CampaignProgress::lockedText);
}

int LevelsWon(World& world, const std::string& campaignDataName, int levelCount) {
    const std::string key = campaignDataName.empty() ? ProgressKeys::UnlockedLevel("")
                                                     : ProgressKeys::CampaignUnlockedLevel(campaignDataName);
    // Levels count from 0, so the unlocked number equals the wins: after levels 0 and 1 it is 2. A
    // stored 7 in a campaign of 5 reads as 5. The inner max keeps the upper bound from falling
    // below 0, which clamp does not allow.
    return std::clamp(ProgressStore::Read(world, key), 0, std::max(0, levelCount));
}

void CampaignProgress::OnStart() {
    World& w = world();
    if (Text* won = wonText.get())
        won->text = "Won " + std::to_string(LevelsWon(w, campaignDataName, levelCount)) + " / " + std::to_string(levelCount);
    // Without a requirement the locked text keeps the words it came with.
    if (Text* locked = lockedText.get(); locked && !requirementDataName.empty()) {
        // Passing the requirement as the level count caps the figure: 4 levels won against 3
        // required shows "3 / 3".
        const int reached = std::min(LevelsWon(w, requirementDataName, requirementAmount), requirementAmount);
        locked->text = "Win " + std::to_string(requirementAmount) + " " + requirementTitle + " levels: " +
                       std::to_string(reached) + " / " + std::to_string(requirementAmount);
    }
}

PA_REGISTER_COMPONENT(CampaignProgress)

}  // namespace pa::game
