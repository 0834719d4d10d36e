#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace pa {
class Text;
class World;
}

namespace pa::game {

// A campaign card's progress: how many of its levels are won ("2 / 5"), and, while it is
// locked, what opens it and how far the player is ("Win 3 Shore levels: 1 / 3"). Read from the
// same progress keys the campaign screen opens campaigns by.
class CampaignProgress : public Component {
public:
    std::string campaignDataName;
    int levelCount = 5;
    std::string requirementDataName;  // empty: always open
    int requirementAmount = 0;
    std::string requirementTitle;     // how the player knows that campaign ("Shore")
    Ref<Text> wonText;
    Ref<Text> lockedText;  // optional: the locked plate's words

    static void Describe(TypeBuilder<CampaignProgress>& t);
    void OnStart() override;
};

// How many levels of a campaign (or of free play, with an empty data name) are won, from its
// unlocked level: each win opens the next one.
int LevelsWon(World& world, const std::string& campaignDataName, int levelCount);

}  // namespace pa::game
