/*
 * Registers the marker component so that level content can carry it.
 */
#include "game/level/TempLevelReseter.h"

namespace pa::game {

PA_REGISTER_COMPONENT(TempLevelReseter)

}  // namespace pa::game
