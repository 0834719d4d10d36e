/*
 * Tells callers that no asset arrives later, whatever path they ask about.
 */
#include "engine/core/LateFiles.h"

namespace pa {

bool ArrivesLater(std::string_view) { return false; }

}  // namespace pa
