/*
 * Plays a desktop session in a window loop that blocks until play ends, then finishes it with the
 * loop's exit code.
 */
#include "engine/app/GameSession.h"
#include "engine/app/WindowLoop.h"

namespace pa {

PlatformTraits WindowedPlatform() { return PlatformTraits::Desktop(); }

bool BadCommandLineShowsUsage() { return true; }

int PlayInWindow(std::unique_ptr<GameSession> session) {
    GameSession& s = *session;
    return s.Finish(RunWindowed(*s.window, s.world, s.options, s.timeline ? &*s.timeline : nullptr, s.recorder.get()));
}

}  // namespace pa
