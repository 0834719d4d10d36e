#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace pa {
class Text;
}

namespace pa::game {

class LevelSelectionLabel;
class LevelSelectionManager;

// Under the level screen's level name: whether the shown level is won, still to win, or locked,
// and then which win opens it.
class LevelProgressLabel : public Component {
public:
    Ref<LevelSelectionManager> screen;
    Ref<LevelSelectionLabel> names;  // the level names, for naming the one to win
    Ref<Text> status;
    std::string wonText = "✓ Won";
    std::string openText = "Not won yet";

    static void Describe(TypeBuilder<LevelProgressLabel>& t);
    void OnUpdate() override;
};

}  // namespace pa::game
