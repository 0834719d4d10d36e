#include "engine/render/LineRenderer.h"

namespace pa {

PA_REGISTER_COMPONENT(LineRenderer)

}  // namespace pa
