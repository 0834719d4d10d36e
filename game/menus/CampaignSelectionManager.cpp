/*
 * Walks the campaigns once at start-up, resets each one's current level and shows its play button
 * if the required campaign has got far enough. The button depends on the unlocked level of the
 * campaign named as the requirement, not on that of the campaign it starts.
 */
#include "game/menus/CampaignSelectionManager.h"

#include "engine/core/World.h"
#include "game/flow/ProgressStore.h"
#include "game/state/UniversalFunction.h"

namespace pa::game {

void CampaignSelectionManager::Describe(TypeBuilder<CampaignSelectionManager>& t) {
    t.Field("playButtons", &CampaignSelectionManager::playButtons);
    t.Field("requirementDataNames", &CampaignSelectionManager::requirementDataNames);
    t.Field("campaignDataNames", &CampaignSelectionManager::campaignDataNames);
    t.Field("requirementDataAmounts", &CampaignSelectionManager::requirementDataAmounts);
}

void CampaignSelectionManager::OnStart() {
    // Content is expected to give equal lists; a shorter one ends the walk instead of reading
    // past its end, and a campaign without its settings stays closed.
    for (size_t a = 0; a < playButtons.size(); ++a) {
        if (a >= campaignDataNames.size() || a >= requirementDataNames.size() ||
            a >= requirementDataAmounts.size()) {
            world().log().Warning(object().name + ": CampaignSelectionManager lists " +
                                  std::to_string(playButtons.size()) +
                                  " play buttons but not as many campaign settings");
            // Campaigns before this index keep what the walk gave them; this button and those
            // after it are hidden, and their current levels are not reset.
            for (size_t rest = a; rest < playButtons.size(); ++rest)
                if (playButtons[rest]) playButtons[rest]->SetActive(false);
            return;
        }
        // Only the current level goes back to 0. The unlocked level has a key of its own, so what
        // the player has opened survives the visit.
        ProgressStore::Write(world(), ProgressKeys::CampaignCurrentLevel(campaignDataNames[a]), 0);
        int reached = ProgressStore::Read(world(), ProgressKeys::CampaignUnlockedLevel(requirementDataNames[a]));
        // Reaching the amount exactly is enough: 3 against 3 shows the button, 2 hides it.
        if (playButtons[a]) playButtons[a]->SetActive(reached >= requirementDataAmounts[a]);
    }
}

PA_REGISTER_COMPONENT(CampaignSelectionManager)

}  // namespace pa::game
