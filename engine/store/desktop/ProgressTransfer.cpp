/*
 * Progress transfer isn't offered on the desktop: the factory hands back null.
 */
#include "engine/store/ProgressTransfer.h"

namespace pa {

std::unique_ptr<ProgressTransfer> MakeProgressTransfer() { return nullptr; }

}  // namespace pa
