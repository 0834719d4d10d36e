#include "engine/app/GameSession.h"
#include "engine/app/WindowLoop.h"

namespace pa {

bool WindowedRunCanQuit() { return true; }

int PlayInWindow(std::unique_ptr<GameSession> session) {
    GameSession& s = *session;
    return RunWindowed(*s.window, s.world, s.options, s.timeline ? &*s.timeline : nullptr);
}

}  // namespace pa
