#pragma once

#include "engine/core/TypeBuilder.h"

namespace pa::game {

// Applies the stored settings to the scene as it starts: every scene with an interface carries
// one (in its UISounds), so the volumes and the camera are right from its first frame.
class SettingsApplier : public Component {
public:
    static void Describe(TypeBuilder<SettingsApplier>& t);
    void OnStart() override;
};

}  // namespace pa::game
