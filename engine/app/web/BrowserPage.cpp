#include "engine/app/web/BrowserPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/app/GameSession.h"
#include "engine/input/Input.h"

namespace pa {

namespace {

// SDL plays through one Web Audio context; suspending it silences everything at once and
// keeps every voice where it was.
void SetSoundRunning(bool running) {
    EM_ASM({
        var context = Module.SDL2 && Module.SDL2.audioContext;
        if (!context) return;
        if ($0) context.resume(); else context.suspend();
    }, running ? 1 : 0);
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    GameSession& session = *static_cast<GameSession*>(data);
    const bool hidden = event->hidden != 0;
    SetSoundRunning(!hidden);
    // (The page's own loader writes the saves through on the same event.)
    if (hidden) Input::Of(session.world).QueueReleaseAll();
    return EM_FALSE;  // SDL hears of it too
}

}  // namespace

void WatchPage(GameSession& session) {
    emscripten_set_visibilitychange_callback(&session, EM_FALSE, OnVisibilityChange);
}

}  // namespace pa
