#pragma once

#include "engine/core/TypeBuilder.h"

namespace pa::game {

// A marker that level content may carry; it has no settings and does nothing.
class TempLevelReseter : public Component {};

}  // namespace pa::game
