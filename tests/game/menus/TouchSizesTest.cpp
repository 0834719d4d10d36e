/*
 * Builds real scenes at several phone and tablet sizes and measures whether a finger can hit their
 * controls. A Phone owns its own world: its constructor installs the services, sets the screen and
 * loads a scene, then the test lets time run, brings the scene to a state and asks for the
 * controls and banners. Both come back as rectangles in screen pixels, so they can be compared
 * with one another and with a minimum worked out from millimetres. The state of UniversalFunction
 * outlives a world, so a Phone resets it both on creation and on destruction.
 */
#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/AdsPlaceholderLayout.h"
#include "engine/ads/AdsService.h"
#include "engine/app/PlayServices.h"
#include "engine/content/ContentLoader.h"
#include "engine/input/Input.h"
#include "engine/store/IntStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UISystem.h"
#include "game/player/PlayerControl.h"
#include "game/state/UniversalFunction.h"
#include "game/units/DamageReceptor.h"
#include "game/units/UnitController.h"

namespace pa::test {
namespace {

// A phone's browser at a device pixel ratio of 1, as the page tells the game: CSS pixels, 160
// of them to the inch, so 9 mm is 57 pixels.
constexpr float PixelsPerMillimetre = 160 / 25.4f;
// At 160 / 25.4 = 6.3 pixels to the millimetre this comes to 56.7 pixels. The tests allow half a
// pixel for rounding, so a side of 56.2 pixels still passes.
constexpr float MinimumMillimetres = 9;

struct Screen {
    float width, height;
};

// Landscape sizes, width first. The main test builds a new world for each pairing of case and
// screen, 11 x 8 = 88 of them, so one more entry here adds eleven runs of at least 5.5 simulated
// seconds.
const Screen Screens[] = {
    {568, 320}, {667, 375}, {740, 360}, {844, 390}, {915, 412}, {1024, 768}, {1180, 820}, {1366, 1024},
};

struct Control {
    std::string name;
    UIRectArea pixels;
};

// Puts each parent's name in front until the root is reached, so that a failure tells apart
// controls that share a name in different panels.
std::string PathOf(const SceneObject& o) {
    std::string path = o.name;
    for (const SceneObject* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

// The shared area must be more than half a pixel deep on both axes, so neighbours that touch or
// are rounded into each other pass. With a ending at 100, a b that starts at 99.6 is clear of it,
// and one that starts at 99.4 overlaps if their heights meet too.
bool Overlap(const UIRectArea& a, const UIRectArea& b) {
    return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f && b.min.y < a.max.y - 0.5f;
}
// Has no tolerance, but shared edges count as inside, so two identical rectangles are each inside
// the other.
bool Inside(const UIRectArea& inner, const UIRectArea& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x && inner.max.y <= outer.max.y;
}

// A scene as the game plays it on a phone of `screen`, brought to a state by `reach`.
struct Phone {
    World world{1};
    ContentLoader content{PA_SOURCE_ASSETS};
    Screen screen;

    // The order matters: the stored values, the screen size and the pixel density are all in place
    // before the scene loads, so whatever reads them at start-up finds them.
    explicit Phone(Screen s, const std::string& scene, int level) : screen(s) {
        game::UniversalFunction::ResetForTests();
        const PlayServices services = InstallPlayServices(world, {.layers = content.layers()});
        services.store.SetInt("hints-shown", 1);
        services.store.SetInt("shore-current-level", level);
        world.SetCanQuit(false);  // a phone's browser page cannot quit
        UISystem& ui = UISystem::Of(world);
        ui.SetScreenSize(Vec2(s.width, s.height));
        ui.SetPixelsPerMillimetre(PixelsPerMillimetre);
        world.SetSceneSource(content.SceneSource());
        world.LoadSceneNow(scene);
    }
    ~Phone() { game::UniversalFunction::ResetForTests(); }
    // Measures unscaled time because the paused case runs through here as well: with the time
    // scale at 0, a loop on scaled time would never end.
    void RunFor(float seconds) {
        for (double end = world.time().unscaledTime + seconds; world.time().unscaledTime < end;) world.Frame(1.0f / 60);
    }
    // Holds the key for about three frames and waits as long after the release, so what the key
    // opens has had frames to appear before anything is measured.
    void Key(pa::Key key) {
        Input::Of(world).QueueKey(key, true);
        RunFor(0.05f);
        Input::Of(world).QueueKey(key, false);
        RunFor(0.05f);
    }

    // RectOf answers in canvas units, and the canvas scale turns them into pixels: at a scale of
    // 0.5, a button 200 units wide is 100 pixels. An object without a canvas or a rectangle gives
    // nullopt, and Controls leaves it out.
    std::optional<UIRectArea> Pixels(const SceneObject& o) {
        const Canvas* canvas = UILayout::CanvasOf(o);
        const auto rect = UILayout::RectOf(o, Vec2(screen.width, screen.height));
        if (!canvas || !rect) return std::nullopt;
        const float scale = canvas->ScaleFactor(Vec2(screen.width, screen.height));
        return UIRectArea{rect->min * scale, rect->max * scale};
    }
    // What a finger can press now: shown, in an interactable group, not faded out.
    std::vector<Control> Controls() {
        std::vector<Control> found;
        auto add = [&](const Component& c) {
            const SceneObject& o = c.object();
            if (!o.activeInHierarchy() || !UILayout::GroupsInteractable(o) || UILayout::GroupAlpha(o) < 0.5f) return;
            if (auto p = Pixels(o)) found.push_back({PathOf(o), *p});
        };
        // Buttons carry a switch of their own besides their group's, so a disabled one is skipped
        // here; joysticks get just the checks in add.
        for (const Button* b : world.FindActive<Button>())
            if (b->interactable) add(*b);
        for (const Joystick* j : world.FindActive<Joystick>()) add(*j);
        return found;
    }
    // Turns position and size into corners, so x 10 with width 300 becomes 10 to 310. The layout
    // reflects the adverts at the moment of the call, so ask after the state has been reached.
    std::vector<UIRectArea> Banners() {
        std::vector<UIRectArea> rects;
        const auto layout = AdsPlaceholderLayout::Of(AdsService::Of(world), screen.width, screen.height);
        for (const auto& b : layout.banners) rects.push_back({{b.rect.x, b.rect.y}, {b.rect.x + b.rect.width, b.rect.y + b.rect.height}});
        return rects;
    }
};

struct Case {
    const char* name;
    const char* scene;
    int level;
    std::function<void(Phone&)> reach;
};

// Every control a finger may need, on every phone from the smallest to a tablet: at least
// 9 mm on its shorter side, on the screen, clear of the others and of the banner.
TEST(TouchSizes, EveryControlIsAtLeastNineMillimetresAndClearOfTheOthersAndTheBanner) {
    auto none = [](Phone&) {};
    auto paused = [](Phone& p) { p.Key(Key::Escape); };
    // Ends the level through the hero's own damage receptor, then gives the ending a second to
    // show. A PlayerControl without a unit is passed over.
    auto lost = [](Phone& p) {
        for (game::PlayerControl* c : p.world.FindActive<game::PlayerControl>())
            if (c->unitControl)
                c->unitControl->object().GetComponent<game::DamageReceptor>()->TakeDamage(100000, 1);
        p.RunFor(1);
    };
    auto pickedHero = [](Phone& p) {
        for (const Button* b : p.world.FindActive<Button>())
            if (b->object().name == "Vex") {
                // FindActive's pointers are held as const here, but a click changes the button.
                // The loop stops right after it, so the list is not walked further once the click
                // has changed the scene.
                const_cast<Button*>(b)->Click();
                break;
            }
        p.RunFor(1);
    };
    const Case cases[] = {
        {"main menu", "main-menu", 0, none},
        {"campaigns", "campaign-selection", 0, none},
        {"free play", "level-selection", 0, none},
        {"heroes", "hero-selection", 0, none},
        {"heroes, one picked", "hero-selection", 0, pickedHero},
        {"settings", "settings", 0, none},
        {"how to play", "help", 0, none},
        {"a level's controls", "campaign-shore", 0, none},
        {"a level paused", "campaign-shore", 0, paused},
        {"a level lost", "campaign-shore", 0, lost},
        {"the duel's controls", "duel", 0, none},
    };
    const float minimum = MinimumMillimetres * PixelsPerMillimetre;
    for (const Case& c : cases) {
        for (const Screen& s : Screens) {
            std::ostringstream where;
            where << c.name << " at " << s.width << "x" << s.height;
            SCOPED_TRACE(where.str());
            Phone phone(s, c.scene, c.level);
            // A level's controls appear some seconds after loading, so measuring earlier would
            // miss them.
            phone.RunFor(5.5f);
            c.reach(phone);
            const std::vector<Control> controls = phone.Controls();
            // With no controls the loops below would check nothing and pass. ASSERT leaves the
            // whole test, so later cases do not run after this failure.
            ASSERT_FALSE(controls.empty());
            const UIRectArea screen{{0, 0}, {s.width, s.height}};
            const std::vector<UIRectArea> banners = phone.Banners();
            for (size_t i = 0; i < controls.size(); ++i) {
                const Control& a = controls[i];
                const Vec2 size = a.pixels.size();
                EXPECT_GE(std::min(size.x, size.y), minimum - 0.5f)
                    << a.name << " is " << std::min(size.x, size.y) / PixelsPerMillimetre << " mm";
                EXPECT_TRUE(Inside(a.pixels, screen)) << a.name << " is off the screen";
                for (const UIRectArea& banner : banners) EXPECT_FALSE(Overlap(a.pixels, banner)) << a.name << " is under the banner";
                // Starting at i + 1 compares each pair once and never a control with itself.
                for (size_t j = i + 1; j < controls.size(); ++j) {
                    const Control& b = controls[j];
                    if (Inside(a.pixels, b.pixels) || Inside(b.pixels, a.pixels)) continue;  // one on the other, as meant
                    EXPECT_FALSE(Overlap(a.pixels, b.pixels)) << a.name << " overlaps " << b.name;
                }
            }
        }
    }
}

// The stand-in advert that follows an ending covers everything but its close button, which a
// thumb must hit as surely as any other control.
TEST(TouchSizes, TheAdvertsCloseButtonIsAtLeastNineMillimetres) {
    for (const Screen& s : Screens) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        Phone phone(s, "campaign-shore", 0);
        phone.RunFor(5.5f);
        for (game::PlayerControl* c : phone.world.FindActive<game::PlayerControl>())
            if (c->unitControl) c->unitControl->object().GetComponent<game::DamageReceptor>()->TakeDamage(100000, 1);
        phone.RunFor(2);
        const auto layout = AdsPlaceholderLayout::Of(AdsService::Of(phone.world), s.width, s.height);
        // The size of the close button means something only while the advert is up, so the test
        // stops here if it is not.
        ASSERT_TRUE(layout.covered) << "the interstitial after the ending";
        EXPECT_GE(std::min(layout.closeButton.width, layout.closeButton.height),
                  MinimumMillimetres * PixelsPerMillimetre - 0.5f);
        EXPECT_LE(layout.closeButton.x + layout.closeButton.width, s.width);
    }
}

}  // namespace
}  // namespace pa::test
