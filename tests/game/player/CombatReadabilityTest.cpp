/*
 * Plays a real level and checks what the HUD tells the player in a fight: which target is locked,
 * what is damaged, and that the hero was hit. SetUp loads the level before each test and keeps the
 * player's controls and the HUD. The tests then act on the world directly, by dealing damage,
 * moving the crate or switching the lock, and read the HUD's components afterwards. The HUD
 * catches up as frames run, so a change must be followed by at least one frame before it is read.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/app/PlayServices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLoader.h"
#include "engine/store/IntStore.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UISystem.h"
#include "game/ai/HeroAI.h"
#include "game/menus/GameSettings.h"
#include "game/player/FoeHealthBars.h"
#include "game/player/LockMarker.h"
#include "game/player/PlayerControl.h"
#include "game/state/UniversalFunction.h"
#include "game/units/DamageReceptor.h"
#include "game/units/UnitController.h"
#include "support/CountingHaptics.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

using game::DamageReceptor;
using game::PlayerControl;

// Landing, the first Shore level, played up to the moment the controls appear.
class CombatReadability : public WorldFixture {
protected:
    ContentLoader content{PA_SOURCE_ASSETS};
    int pulses = 0;
    PlayerControl* controls = nullptr;
    SceneObject* hud = nullptr;

    void SetUp() override {
        game::UniversalFunction::ResetForTests();
        // The haptics service is given the address of pulses, so the count builds up over a whole
        // test and is compared as a running total.
        InstallPlayServices(world, {.layers = content.layers(), .haptics = std::make_unique<CountingHaptics>(&pulses)});
        world.SetSceneSource(content.SceneSource());
        world.LoadSceneNow("campaign-shore");
        RunFor(5);
        // at(0) throws if no PlayerControl is active yet, which fails the set-up instead of
        // leaving a null pointer for the tests.
        controls = world.FindActive<PlayerControl>().at(0);
        hud = world.FindObject("HUD");
        ASSERT_TRUE(hud);
    }
    void TearDown() override { game::UniversalFunction::ResetForTests(); }

    game::HeroAI& HeroAI() { return *controls->unitControl->object().GetComponent<game::HeroAI>(); }
    // Takes the first thing that can be damaged but is no unit. It returns a reference, so finding
    // none has to throw.
    DamageReceptor& Crate() {
        for (DamageReceptor* r : world.FindActive<DamageReceptor>())
            if (!r->object().GetComponent<game::UnitController>()) return *r;
        throw std::logic_error("no crate");
    }
};

// Over the AI's target in every frame while locked (the AI drops and retakes a target at the
// edge of its sight from frame to frame: the marker holds through that), gone while free.
TEST_F(CombatReadability, TheLockMarkerFollowsLockAndFree) {
    auto* marker = hud->Find("Controls/Overhead")->GetComponent<game::LockMarker>();
    SceneObject& shown = *hud->Find("Controls/Overhead/Lock");
    // Runs the given number of frames and returns in how many the marker was up, checking on the
    // way that the marker object is active exactly when there is a marked target.
    auto watch = [&](int frames) {
        int marked = 0;
        SceneObject* aimed = nullptr;
        for (int i = 0; i < frames; ++i) {
            // Read before the frame and kept when the target is empty, so aimed is the last target
            // known. During the frame the AI may drop or change it, so the check below accepts
            // either the remembered target or the new one.
            if (HeroAI().target) aimed = HeroAI().target.get();
            RunFrames(1);
            EXPECT_EQ(shown.activeSelf(), marker->markedTarget() != nullptr);
            if (!marker->markedTarget()) continue;
            ++marked;
            EXPECT_TRUE(marker->markedTarget() == aimed || marker->markedTarget() == HeroAI().target.get())
                << "frame " << i;
            EXPECT_NE(marker->markedTarget(), &controls->unitControl->object());
        }
        return marked;
    };
    ASSERT_TRUE(controls->isTargetLocked);
    EXPECT_EQ(watch(30), 30) << "locked: over the target";
    controls->UnLockTarget();
    EXPECT_EQ(watch(30), 0) << "free: no marker";
    controls->LockTarget();
    // One frame of the 30 may pass without a marker while the AI looks for a target again.
    EXPECT_GE(watch(30), 29) << "locked again (from the frame after the AI finds its target)";
}

// A far target shows high on the screen, where the objective tracker is: the marker stays
// clear of it (below it), and goes back over the target once it is near again.
TEST_F(CombatReadability, TheLockMarkerNeverHidesUnderTheTracker) {
    SceneObject& shown = *hud->Find("Controls/Overhead/Lock");
    const SceneObject& tracker = *hud->Find("Tracker");
    DamageReceptor& crate = Crate();
    const Transform& hero = controls->unitControl->transform();
    const Vec2 screen = UISystem::Of(world).screenSize();
    int clearOfIt = 0;
    // The distances run from far to near: the first two are meant to bring the target up to the
    // tracker's height on screen, and the last brings it back down.
    for (const float ahead : {20.0f, 17.0f, 4.0f}) {
        SCOPED_TRACE(ahead);
        crate.transform().SetPosition(hero.position() + hero.forward() * ahead);
        // Set by hand so that the marker goes to the crate, whatever the AI had chosen before.
        HeroAI().target = crate.object();
        RunFrames(5);
        ASSERT_TRUE(shown.activeSelf());
        const auto mark = UILayout::RectOf(shown, screen);
        const auto plate = UILayout::RectOf(tracker, screen);
        ASSERT_TRUE(mark && plate);
        // Strict comparisons: rectangles that merely touch do not overlap.
        const bool overlaps = mark->min.x < plate->max.x && mark->max.x > plate->min.x && mark->min.y < plate->max.y &&
                              mark->max.y > plate->min.y;
        EXPECT_FALSE(overlaps) << "marker " << mark->min.y << ".." << mark->max.y << ", tracker to " << plate->max.y;
        // Screen y grows downwards, so a top edge at or past the plate's bottom edge, give or take
        // one unit, means the marker is below it. The near distance is not counted, as the marker
        // is low there anyway.
        if (mark->min.y >= plate->max.y - 1 && ahead > 10) ++clearOfIt;
    }
    EXPECT_GE(clearOfIt, 1) << "a far target was under the tracker, and the marker moved below it";
}

TEST_F(CombatReadability, ABarShowsOverWhatIsDamagedAndAliveButNeverOverTheHero) {
    auto* bars = hud->Find("Controls/Overhead")->GetComponent<game::FoeHealthBars>();
    RunFrames(1);
    EXPECT_EQ(bars->shownCount(), 0) << "nothing is damaged yet";

    // The hero is hurt first, so the count of 1 below shows that it is left out and not simply
    // unhurt.
    controls->receptor->TakeDamage(5, 1);
    DamageReceptor& crate = Crate();
    // Half its durability leaves the crate damaged but alive; the full amount further down
    // finishes it.
    crate.TakeDamage(crate.maxDurability / 2, 2);
    RunFrames(1);
    EXPECT_EQ(bars->shownCount(), 1) << "the crate's, not the hero's";

    crate.TakeDamage(crate.maxDurability, 3);
    RunFrames(1);
    EXPECT_EQ(bars->shownCount(), 0) << "gone with the crate";
}

TEST_F(CombatReadability, AHitOnTheHeroFlashesTheEdgeAndVibratesWhenAllowed) {
    auto* edge = hud->Find("Controls/HurtEdge")->GetComponent<UIGroup>();
    RunFrames(1);
    EXPECT_EQ(edge->alpha, 0);

    controls->receptor->TakeDamage(5, 1);
    RunFrames(1);
    EXPECT_GT(edge->alpha, 0.5f);
    EXPECT_EQ(pulses, 1);
    RunFor(1);
    EXPECT_EQ(edge->alpha, 0) << "a brief flash";

    // Loads the current settings and changes one field, so applying them leaves the others as they
    // were.
    game::GameSettings off = game::GameSettings::Load(world);
    off.vibration = false;
    off.Apply(world);
    controls->receptor->TakeDamage(5, 2);
    RunFrames(1);
    // The flash does not depend on the vibration setting: it shows again while the pulse count
    // stays at 1.
    EXPECT_GT(edge->alpha, 0.5f);
    EXPECT_EQ(pulses, 1) << "vibration switched off";
}

}  // namespace
}  // namespace pa::test
