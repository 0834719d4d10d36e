#pragma once

#include "engine/core/TypeBuilder.h"

namespace pa::game {

// Settings' "Progress" button: shown only where the platform lets the player take progress
// along from the game (a ProgressTransfer, in a browser); elsewhere hidden as the scene starts.
class ProgressOption : public Component {
public:
    static void Describe(TypeBuilder<ProgressOption>&) {}
    void OnCreate() override;
};

}  // namespace pa::game
