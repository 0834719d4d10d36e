#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace pa {
class Text;
}

namespace pa::game {

class LevelSelectionManager;

// Names the level that the level screen shows, so the player knows which view is which.
// An index without a name (after the last level of the series was won) shows `otherText`.
class LevelSelectionLabel : public Component {
public:
    Ref<LevelSelectionManager> screen;
    Ref<Text> label;
    std::vector<std::string> levelNames;
    std::string otherText;

    static void Describe(TypeBuilder<LevelSelectionLabel>& t);
    void OnUpdate() override;
};

}  // namespace pa::game
