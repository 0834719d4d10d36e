/*
 * Answers without probing: no environment variable, socket or device is consulted.
 */
#include "engine/audio/SoundHardware.h"

namespace pa {

bool SoundOutputMayExist() { return true; }

}  // namespace pa
