#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace pa::game {

// The campaign screen: one play button per campaign, shown only when the campaign it depends
// on has got far enough. Every visit puts every listed campaign back to its first level. The
// four lists run in parallel, one element per campaign.
class CampaignSelectionManager : public Component {
public:
    std::vector<Ref<SceneObject>> playButtons;
    std::vector<std::string> requirementDataNames;
    std::vector<std::string> campaignDataNames;
    std::vector<int> requirementDataAmounts;

    static void Describe(TypeBuilder<CampaignSelectionManager>& t);
    void OnStart() override;
};

}  // namespace pa::game
