#include "engine/store/StorePersistence.h"

#include <emscripten.h>

namespace pa {

// The page's loader defines Module.paPersist (engine/app/web/pre.js); a page without it (a
// test page) keeps saves in memory only.
void PersistStoreWrites() {
    EM_ASM({
        if (Module.paPersist) Module.paPersist();
    });
}

}  // namespace pa
