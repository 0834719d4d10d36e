// Preloaded into a game process by scripts/perf (LD_PRELOAD), it notes in the file named by
// PA_PROBE_FILE, one line each:
//   glContext SECONDS    the wall clock (CLOCK_REALTIME) when the first GL context was made
//   firstFrame SECONDS   the wall clock when the first frame was presented, that is at the
//                        first SDL_GL_SwapWindow
//   peakRssKb KB         the process's peak resident memory, at its exit (getrusage)
// The calls themselves go on to SDL as usual. With PA_PROBE_STOP_AT_FIRST_FRAME=1 the process
// ends right after its first frame is presented, so that a profiler run under it (callgrind)
// counts start-up to the first frame and nothing more.
// The game itself is not changed or rebuilt for this.

#include <dlfcn.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Window;
using SDL_GLContext = void*;

namespace {

void Note(const char* what, double value, const char* format) {
    const char* path = std::getenv("PA_PROBE_FILE");
    if (!path || !*path) return;
    if (std::FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%s ", what);
        std::fprintf(f, format, value);
        std::fprintf(f, "\n");
        std::fclose(f);
    }
}

double WallClock() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

bool presented = false;
bool contextMade = false;

__attribute__((destructor)) void NotePeakMemory() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0) Note("peakRssKb", static_cast<double>(usage.ru_maxrss), "%.0f");
}

}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    if (!presented) {
        presented = true;
        Note("firstFrame", WallClock(), "%.6f");
    }
    if (real) real(window);
    static const bool stop = [] {
        const char* v = std::getenv("PA_PROBE_STOP_AT_FIRST_FRAME");
        return v && *v == '1';
    }();
    if (stop) std::_Exit(0);
}

extern "C" SDL_GLContext SDL_GL_CreateContext(SDL_Window* window) {
    using Create = SDL_GLContext (*)(SDL_Window*);
    static Create real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "SDL_GL_CreateContext"));
    SDL_GLContext context = real ? real(window) : nullptr;
    if (context && !contextMade) {
        contextMade = true;
        Note("glContext", WallClock(), "%.6f");
    }
    return context;
}
