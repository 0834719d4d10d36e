#include "engine/app/web/BrowserPage.h"

#include <stdexcept>
#include <string>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace pa {

namespace {

// Each reason the player cannot be playing; any one of them keeps the game away.
struct Attention {
    bool hidden = false;      // another tab, the phone locked, the app switcher
    bool upright = false;     // the "Turn your phone" card covers the game
    bool screenLost = false;  // the browser took the WebGL context away
    bool away() const { return hidden || upright || screenLost; }
};

GameSession* watched = nullptr;
Attention attention;

// SDL plays through one Web Audio context; suspending it silences everything at once and
// keeps every voice where it was.
void SetSoundRunning(bool running) {
    EM_ASM({
        var context = Module.SDL2 && Module.SDL2.audioContext;
        if (!context) return;
        if ($0) context.resume(); else context.suspend();
    }, running ? 1 : 0);
}

// Going away is what a hidden page does: sound stops, the game hears that it lost the player
// (a level puts up its pause panel, held touches are let go) in one frame of no time, drawn
// where it can be, and then it gets no frames. Coming back gives the sound and the focus back;
// a paused level waits for the player.
void Change(Attention now) {
    const bool wasAway = attention.away();
    attention = now;
    if (!watched || now.away() == wasAway) return;
    GameSession& session = *watched;
    SetSoundRunning(!now.away());
    Input::Of(session.world).QueueFocus(!now.away());
    if (now.away()) {
        if (session.recorder) session.recorder->Frame(0);
        session.world.Frame(0);
        session.window->Present();
    }
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    Attention now = attention;
    now.hidden = event->hidden != 0;
    Change(now);
    return EM_FALSE;  // SDL hears of it too
}

// A phone drops the context of a page in the background or short of memory. Everything the
// GPU held is gone; the world keeps what it was made from. Answering true cancels the event's
// default, without which the browser never gives the context back.
EM_BOOL OnContextLost(int, const void*, void*) {
    GameSession& session = *watched;
    // Nothing reaches a lost context: the deletes here cost nothing and forget every name.
    session.window->DropGpuObjects(session.world);
    Attention now = attention;
    now.screenLost = true;
    Change(now);
    EM_ASM({ if (Module.paScreenLost) Module.paScreenLost(); });
    return EM_TRUE;
}

EM_BOOL OnContextRestored(int, const void*, void*) {
    GameSession& session = *watched;
    try {
        session.window->RebuildGpuObjects(session.world);
    } catch (const std::exception& e) {
        // The page's card stays up and offers the restart.
        session.world.log().Error(std::string("the screen could not be rebuilt: ") + e.what());
        return EM_TRUE;
    }
    Attention now = attention;
    now.screenLost = false;
    Change(now);
    EM_ASM({ if (Module.paScreenBack) Module.paScreenBack(); });
    return EM_TRUE;
}

}  // namespace

void WatchPage(GameSession& session) {
    watched = &session;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
    emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_FALSE, OnContextLost);
    emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_FALSE, OnContextRestored);
    // The same question the page's stylesheet asks before it shows the card.
    EM_ASM({
        var upright = window.matchMedia('(orientation: portrait)');
        var tell = function() { Module['_pa_page_upright'](upright.matches ? 1 : 0); };
        if (upright.addEventListener) upright.addEventListener('change', tell);
        else upright.addListener(tell);
        tell();
    });
}

bool PageHasPlayer() { return !attention.away(); }

}  // namespace pa

extern "C" EMSCRIPTEN_KEEPALIVE void pa_page_upright(int upright) {
    pa::Attention now = pa::attention;
    now.upright = upright != 0;
    pa::Change(now);
}
