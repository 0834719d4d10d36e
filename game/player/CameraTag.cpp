/*
 * Registers the tag component; its Describe adds no fields.
 */
#include "game/player/CameraTag.h"

namespace pa::game {

PA_REGISTER_COMPONENT(CameraTag)

}  // namespace pa::game
