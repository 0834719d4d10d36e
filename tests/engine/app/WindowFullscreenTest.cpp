#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"
#include "support/GlWindowFixture.h"

namespace pa::test {
namespace {

// A window of an odd size toggled to full screen and back, twice over: each time the game draws
// at the window's real size (the renderer and the UI told of it) and the second toggle gives
// the windowed size back. Under the offscreen driver (the test run) and, through its own CTest
// entry, on a bare X server with no window manager, where SDL alone would take the window for
// the display's size while it kept its own.
class WindowFullscreen : public GlWindowFixture {
protected:
    WindowFullscreen() : GlWindowFixture("full screen test", 1000, 560, false) {}

    // What the display offers, in pixels.
    Vec2 Display() const {
        SDL_Rect bounds{};
        EXPECT_EQ(SDL_GetDisplayBounds(0, &bounds), 0) << SDL_GetError();
        return Vec2(static_cast<float>(bounds.w), static_cast<float>(bounds.h));
    }
    void ExpectDrawnAt(Vec2 size) {
        window->PumpEvents(*world);
        EXPECT_EQ(window->drawableSize(), size);
        EXPECT_EQ(Renderer::Of(*world).screenSize(), size);
        EXPECT_EQ(UISystem::Of(*world).screenSize(), size);
    }
};

TEST_F(WindowFullscreen, EveryToggleIsDrawnAtTheRealSizeAndTheSecondGivesTheWindowBack) {
    const Vec2 windowed(1000, 560), display = Display();
    ASSERT_NE(display, windowed) << "the display must differ from the window for this to show anything";
    ExpectDrawnAt(windowed);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + " on " + SDL_GetCurrentVideoDriver());
        window->SetFullscreen(true);
        EXPECT_TRUE(window->fullscreen());
        ExpectDrawnAt(display);
        window->SetFullscreen(false);
        EXPECT_FALSE(window->fullscreen());
        ExpectDrawnAt(windowed);
    }
}

}  // namespace
}  // namespace pa::test
