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
    Input::Of(session.world).QueueFocus(!hidden);
    // The browser gives a hidden page no frames: one frame of no time, now, lets a level see
    // the notice and put up its pause panel, which is what the player finds on coming back.
    if (hidden) {
        if (session.recorder) session.recorder->Frame(0);
        session.world.Frame(0);
        session.window->Present();
    }
    return EM_FALSE;  // SDL hears of it too
}

}  // namespace

void WatchPage(GameSession& session) {
    emscripten_set_visibilitychange_callback(&session, EM_FALSE, OnVisibilityChange);
}

}  // namespace pa
