// Linked into every program of the sanitizer build only (see the top CMakeLists.txt).
//
// Libraries opened at run time are never unloaded, so that the leak check at exit still scans
// their data. Mesa's software GL driver, which SDL unloads when the video subsystem shuts down,
// leaves blocks that only its own data pointed to; once it is unmapped they would be reported as
// leaks from an unknown module, which no suppression can name and which would hide real leaks
// of ours behind the same noise. Kept loaded, its blocks stay reachable and any genuine leak,
// ours or a library's, is reported with a full stack.
#include <dlfcn.h>

extern "C" int dlclose(void*) noexcept { return 0; }
