/*
 * Loads the stored settings and applies them to the world once, when the component starts.
 */
#include "game/menus/SettingsApplier.h"

#include "game/menus/GameSettings.h"

namespace pa::game {

void SettingsApplier::Describe(TypeBuilder<SettingsApplier>&) {}

void SettingsApplier::OnStart() { GameSettings::Load(world()).Apply(world()); }

PA_REGISTER_COMPONENT(SettingsApplier)

}  // namespace pa::game
