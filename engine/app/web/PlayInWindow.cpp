#include <algorithm>
#include <memory>
#include <string>

#include <emscripten.h>
#include <emscripten/html5.h>
#include <nlohmann/json.hpp>

#include "engine/app/GameSession.h"
#include "engine/app/WindowLoop.h"
#include "engine/app/web/BrowserPage.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/run/RunReport.h"
#include "engine/store/IntStore.h"
#include "engine/store/SaveStatus.h"
#include "engine/ui/UISystem.h"

namespace pa {

namespace {

// The one run of the page. It lives until the tab goes: a browser game never returns from its
// frame loop, and quitting means nothing here.
struct BrowserRun {
    std::unique_ptr<GameSession> session;
    double lastSeconds = 0;
    bool touchScreen = false;
    std::string state;  // the last answer of pa_state, kept alive for the caller
    // The game's own time, apart from the browser's and the GPU's: frames run, seconds in the
    // world's frame (the renderer's draw submission among them) and in presenting it.
    long long timedFrames = 0;
    double frameSeconds = 0;
    double presentSeconds = 0;
};
BrowserRun* run = nullptr;

double NowSeconds() { return emscripten_get_now() / 1000.0; }

// On a touch screen a CSS pixel is about 1/160 inch whatever the phone, at the (capped)
// device-pixel ratio SDL draws with; with a mouse nobody needs thumb-sized controls.
// Asked once: whether the screen is touched does not change while the page runs.
bool TouchScreen() { return EM_ASM_INT({ return window.matchMedia('(pointer: coarse)').matches ? 1 : 0; }) != 0; }

float PagePixelsPerMillimetre(bool touchScreen) {
    if (!touchScreen) return 0;
    return static_cast<float>(emscripten_get_device_pixel_ratio() * 160.0 / 25.4);
}

// One frame, called by the browser before each repaint (never while the page is hidden).
void Frame(void*) {
    GameSession& s = *run->session;
    s.window->PumpEvents(s.world);
    const double now = NowSeconds();
    const double elapsed = now - run->lastSeconds;
    run->lastSeconds = now;
    if (s.window->suspended() || !PageHasPlayer()) return;
    UISystem::Of(s.world).SetPixelsPerMillimetre(PagePixelsPerMillimetre(run->touchScreen));
    if (s.timeline) s.timeline->QueueDue(s.world.time().unscaledTime, s.world);
    const float dt = static_cast<float>(std::clamp(elapsed, 0.0, MaxWindowFrameSeconds));
    // After the screen's density is set, so that the recording has it (?record on the page).
    if (s.recorder) s.recorder->Frame(dt);
    const double frameStart = NowSeconds();
    s.world.Frame(dt);
    const double presentStart = NowSeconds();
    s.window->Present();
    run->frameSeconds += presentStart - frameStart;
    run->presentSeconds += NowSeconds() - presentStart;
    ++run->timedFrames;
}

}  // namespace

PlatformTraits WindowedPlatform() { return PlatformTraits::Browser(); }

bool BadCommandLineShowsUsage() { return false; }

int PlayInWindow(std::unique_ptr<GameSession> session) {
    run = new BrowserRun{std::move(session), NowSeconds(), TouchScreen(), {}, 0, 0, 0};
    WatchPage(*run->session);
    // Frames come from the browser's repaint callback; main returns at once and the runtime
    // stays alive for them.
    emscripten_set_main_loop_arg(Frame, run, 0, 0);
    return 0;
}

}  // namespace pa

// What the page (and its tests) can read of the running game, as one JSON object: the scene,
// frames, time scale, the run's counters, what the store saved, where the camera is, the
// game's own time in its frames, and where the buttons and sticks that take a touch now are
// (their centres in window pixels, by object name, beside the window's size), so that a test
// touches what the player would see. The page's Module.paState() adds how far the saves reached
// IndexedDB.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pa_state() {
    using namespace pa;
    if (!run) return "{}";
    World& world = run->session->world;
    nlohmann::ordered_json state = {
        {"scene", world.sceneName()},
        {"frame", world.time().frameCount},
        {"time", world.time().unscaledTime},
        {"timeScale", world.time().timeScale},
        {"paused", world.time().timeScale == 0},
        {"counters", run->session->report->counters},
        {"store", run->session->store->writes()},
    };
    if (auto* audio = world.Service<AudioSystem>())
        if (auto* mixer = dynamic_cast<MixerAudioBackend*>(&audio->backend()))
            state["music"] = {{"track", mixer->musicTrack()}, {"waiting", mixer->musicWaiting()}};
    // What the game itself knows of its saves: what its "saved" marks go by, and its notice.
    if (const SaveStatus* saves = SaveStatus::Of(world))
        state["saveStatus"] = {{"committed", saves->committed()}, {"durable", saves->durable()},
                               {"notice", saves->notice()}};
    // Totals since the page started, in milliseconds: a reader takes two and divides their
    // difference by the frames between. `updateMs` is the world's frame without the draw
    // submission (`drawMs`, the GL calls as the game issues them); `presentMs` is handing the
    // picture to the page.
    const Renderer* renderer = world.Service<Renderer>();
    const double draw = renderer ? renderer->submitSeconds() : 0;
    state["cpu"] = {{"frames", run->timedFrames},
                    {"updateMs", (run->frameSeconds - draw) * 1000},
                    {"drawMs", draw * 1000},
                    {"presentMs", run->presentSeconds * 1000}};
    std::vector<Camera*> cameras = world.FindActive<Camera>();
    if (!cameras.empty()) {
        Vec3 p = cameras.front()->transform().position();
        state["camera"] = {p.x, p.y, p.z};
    }
    if (UISystem* ui = world.Service<UISystem>()) {
        const Vec2 screen = ui->screenSize();
        state["screen"] = {screen.x, screen.y};
        nlohmann::ordered_json controls = nlohmann::ordered_json::object();
        for (const UISystem::Element& e : ui->Layout()) {
            if (!(e.button || e.joystick) || !e.interactable || e.alpha <= 0) continue;
            const Vec2 c = e.rect.center() * e.canvasScale;
            controls[e.object->name] = {c.x, c.y};
        }
        state["controls"] = std::move(controls);
    }
    run->state = state.dump();
    return run->state.c_str();
}

// What the store holds under `key`, or `missing` when it holds nothing there: for the page's
// tests, which read progress that an earlier visit saved.
extern "C" EMSCRIPTEN_KEEPALIVE int pa_stored_int(const char* key, int missing) {
    using namespace pa;
    if (!run || !key || !run->session->store) return missing;
    IntStore& store = *run->session->store;
    try {
        return store.HasKey(key) ? store.GetInt(key) : missing;
    } catch (const std::exception&) {
        return missing;
    }
}
