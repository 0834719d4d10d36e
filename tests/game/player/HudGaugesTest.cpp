/*
 * Checks three moving parts of the player's display in small worlds built by hand: the health
 * bar's fill and shake, the refill of a button's image, and the camera rig that follows a tagged
 * point. The bar and button tests start an effect with one call, then step frames and record what
 * the image or transform shows until the effect has ended. The camera tests move a unit whose
 * child carries the tag and compare the rig's pose with the tag's after each step.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/player/BarController.h"
#include "game/player/ButtonCooldown.h"
#include "game/player/CameraTag.h"
#include "game/player/SmoothCameraFollow.h"
#include "game/units/DamageReceptor.h"
#include "tests/support/WorldFixture.h"

namespace pa::test {
namespace {

using game::BarController;
using game::ButtonCooldown;
using game::DamageReceptor;

// `world` has to stay the first member, because the initialisers below it create their objects and
// components in it.
struct BarStage {
    World world;
    SceneObject& unit = world.CreateObject("Hero");
    DamageReceptor* health = unit.AddComponent<DamageReceptor>();
    SceneObject& bar = world.CreateObject("HealthBar");
    Image* image = bar.AddComponent<Image>();
    BarController* controller = bar.AddComponent<BarController>();

    // The bar is put at its rest position (3, -2, 1) and given one frame before a test touches it;
    // `Watch` and `AtRest` measure from that same point. Stages with equal seeds draw equal shake
    // offsets.
    explicit BarStage(std::uint64_t seed = 1) : world(seed) {
        controller->barImage = image;
        bar.transform().SetPosition(Vec3(3, -2, 1));
        Frame();
    }
    void Frame() { world.Frame(1.0f / 60); }
    // Runs frames, and records every offset the bar shows.
    std::vector<Vec3> Watch(float seconds) {
        std::vector<Vec3> seen;
        for (double end = world.time().time + seconds; world.time().time < end;) {
            Frame();
            seen.push_back(bar.transform().position() - Vec3(3, -2, 1));
        }
        return seen;
    }
};

// Back where it started, but for the rounding of adding and taking away the same offsets.
bool AtRest(const SceneObject& bar) { return glm::length(bar.transform().position() - Vec3(3, -2, 1)) < 1e-5f; }

TEST(BarController, ShowsTheShareOfHealthLeftAndShakesBackToRest) {
    BarStage s;
    // The full health is left at its default of 100, so 35 left is a fill of 0.35.
    s.health->durability = 35;
    s.controller->TakeDamage(*s.health, -65);
    EXPECT_FLOAT_EQ(s.image->fillAmount(), 0.35f);
    std::vector<Vec3> seen = s.Watch(1);
    // Amplitude 65 / 50 on each axis, whatever the sign of the change.
    int offsets = 0;
    float largest = 0;
    Vec3 previous(0);
    for (const Vec3& offset : seen) {
        // Frames are shorter than shake ticks, so an offset stays for several frames and counts
        // only when it changes. The tick that brings the bar back leaves only rounding error,
        // which the length check keeps out of the count.
        if (offset != previous && glm::length(offset) > 1e-4f) ++offsets;
        previous = offset;
        for (int i = 0; i < 3; ++i) largest = std::max(largest, std::abs(offset[i]));
    }
    EXPECT_EQ(offsets, 9) << "ten ticks; the last one takes its own offset away";
    EXPECT_LE(largest, 1.3f + 1e-5f);
    // The lower bound makes sure the bar visibly moves; the upper one alone would also pass for a
    // bar that hardly shakes.
    EXPECT_GT(largest, 0.5f);
    EXPECT_TRUE(AtRest(s.bar));
    EXPECT_EQ(s.controller->ShakeOffset(), Vec3(0));

    // Below zero health the bar is empty; overlapping shakes still end at rest.
    s.health->durability = -20;
    s.controller->TakeDamage(*s.health, -55);
    // The second loss arrives while the first shake is still running. Their amplitudes differ, 55
    // / 50 = 1.1 and 10 / 50 = 0.2, so the bar gets back to rest only if each offset is taken away
    // at the size it was added.
    s.Watch(0.2f);
    s.controller->TakeDamage(*s.health, -10);
    EXPECT_FLOAT_EQ(s.image->fillAmount(), 0);
    s.Watch(1);
    EXPECT_TRUE(AtRest(s.bar));
    EXPECT_FALSE(s.controller->IsCallPending("Shake"));
}

TEST(BarController, ALossShakesExactlyAsAGainOfTheSameSize) {
    // The equal seeds make the random draws match, so the recorded offsets can be compared
    // exactly. Any use of the sign in the amplitude, 20 / 50 = 0.4 for both, would make them
    // differ.
    BarStage loss(7), gain(7);
    loss.controller->TakeDamage(*loss.health, -20);
    gain.controller->TakeDamage(*gain.health, 20);
    EXPECT_EQ(loss.Watch(0.6f), gain.Watch(0.6f));
}

// Runs frames of 0.01 s until the refill stops, recording each new fill and when it ended.
struct Refill {
    std::vector<float> fills;
    double endedAfter = 0;
};

// With `twice` set, two refills are started on the same component before any frame runs. The
// recorded time counts from the start call, not from the creation of the world.
Refill RunRefill(float targetTime, bool twice = false) {
    World world;
    SceneObject& button = world.CreateObject("Button");
    Image* image = button.AddComponent<Image>();
    auto* cooldown = button.AddComponent<ButtonCooldown>();
    cooldown->skillImage = image;
    world.Frame(0.01f);
    image->SetFillAmount(0.5f);  // a mark: the first step must change it
    const double start = world.time().time;
    cooldown->StartCooldown(targetTime);
    if (twice) cooldown->StartCooldown(targetTime);
    Refill r;
    float last = image->fillAmount();
    // The limit of 10 s of game time turns a refill that never ends into a failed expectation
    // instead of an endless loop.
    while (cooldown->IsCallPending("FillBar") && world.time().time - start < 10) {
        world.Frame(0.01f);
        // Frames of 0.01 s fall between the steps of 0.05 s and leave the fill alone, so only a
        // changed value is a new step.
        if (image->fillAmount() != last) r.fills.push_back(last = image->fillAmount());
    }
    r.endedAfter = world.time().time - start;
    return r;
}

TEST(ButtonCooldown, RefillsInStepsOfAFiftiethUntilTheTimeIsReached) {
    struct Case {
        float targetTime;
        size_t steps;
        double endsAfter;
    };
    // Forty single-precision steps of 0.05 stay just below 2: a 2 s refill takes 41.
    const Case cases[] = {{0.25f, 5, 0.25}, {0, 1, 0.05}, {1, 20, 1.0}, {2, 41, 2.05}, {0.12f, 3, 0.15}};
    // Each step adds 0.05 s to a clock, shows clock / target capped at 1, and the refill stops
    // once the target is reached. For 0.12 s the clock reads 0.05, 0.10 and 0.15, which makes
    // three steps ending at 0.15 s. A target of 0 still takes one step.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targetTime);
        Refill r = RunRefill(c.targetTime);
        EXPECT_EQ(r.fills.size(), c.steps);
        // A step is only seen at the end of a frame, so the measured end may be off by a frame of
        // 0.01 s.
        EXPECT_NEAR(r.endedAfter, c.endsAfter, 0.015);
        ASSERT_FALSE(r.fills.empty());
        EXPECT_FLOAT_EQ(r.fills.back(), 1) << "left full";
    }
    EXPECT_EQ(RunRefill(0.25f).fills, (std::vector<float>{0.2f, 0.4f, 0.6f, 0.8f, 1.0f}));
    // A second start beside a running one steps the same clock twice as often.
    Refill doubled = RunRefill(0.25f, true);
    // Both steps of a pair fall in the same frame, so one value is recorded for each pair: 0.10 /
    // 0.25 = 0.4, then 0.20 / 0.25 = 0.8, then full in the third pair at 0.15 s.
    EXPECT_EQ(doubled.fills, (std::vector<float>{0.4f, 0.8f, 1.0f}));
    EXPECT_NEAR(doubled.endedAfter, 0.15, 0.015);
}

// Four frames reach 0.04 s, short of the first step at 0.05 s, so the image keeps its default full
// fill. The fifth frame is slightly longer and ends at 0.051 s, clear of rounding at the boundary;
// the step then shows 0.05 / 0.25 = 0.2.
TEST(ButtonCooldown, KeepsTheImageAsItIsUntilTheFirstStep) {
    World world;
    SceneObject& button = world.CreateObject("Button");
    Image* image = button.AddComponent<Image>();
    auto* cooldown = button.AddComponent<ButtonCooldown>();
    cooldown->skillImage = image;
    world.Frame(0.01f);
    cooldown->StartCooldown(0.25f);
    for (int i = 0; i < 4; ++i) world.Frame(0.01f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    world.Frame(0.011f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.2f);
}

// The tag is a child of the unit, 2 above and 4 behind it and pitched 20 degrees, so moving or
// turning the unit carries the tag along. The rig is a separate object that only the follower
// moves.
class SmoothCameraFollowTest : public WorldFixture {
protected:
    SceneObject& unit = world.CreateObject("Hero");
    SceneObject& tag = world.CreateObject("CameraPoint", &unit);
    SceneObject& rig = world.CreateObject("Rig");
    game::SmoothCameraFollow* follow = rig.AddComponent<game::SmoothCameraFollow>();

    SmoothCameraFollowTest() {
        tag.AddComponent<game::CameraTag>();
        tag.transform().SetLocalPosition(Vec3(0, 2, -4));
        tag.transform().SetLocalEulerAngles(Vec3(20, 0, 0));
    }
    // Where the unit sits as the camera sees it.
    static Vec3 Seen(const Transform& eye, const SceneObject& what) {
        // The inverse rotation turns the world offset into the eye's own axes, so equal results
        // mean the same place on screen wherever the eye stands and faces.
        return glm::inverse(eye.rotation()) * (what.transform().position() - eye.position());
    }
};

// Without damping (the default), and with damping that the player's calm camera setting has
// turned off, the rig is exactly where the tag is, every frame.
TEST_F(SmoothCameraFollowTest, CopiesTheTaggedPoseEveryFrameAndStaysWhenTheUnitIsGone) {
    struct Case {
        const char* what;
        float rotationSmoothTime, heightSmoothTime;
        bool calm;
    };
    for (const Case& c : {Case{"no damping", 0, 0, true}, Case{"damping, calm camera off", 0.3f, 0.35f, false}}) {
        SCOPED_TRACE(c.what);
        // The second case inherits the target and pose of the first, so the target is cleared and
        // the rig moved away before the check that it stays put.
        follow->target = Ref<Transform>();
        follow->rotationSmoothTime = c.rotationSmoothTime;
        follow->heightSmoothTime = c.heightSmoothTime;
        follow->calm = c.calm;
        rig.transform().SetPosition(Vec3(9, 9, 9));
        RunFrames(2);
        EXPECT_EQ(rig.transform().position(), Vec3(9, 9, 9)) << "no target: the rig stays";

        follow->target = Ref<Transform>(tag.transform());
        for (int i = 1; i <= 10; ++i) {
            // The height jumps between 0, 1.5 and 3 and the unit turns 12 degrees in each step, so
            // a rig that lagged by even one frame would miss the tag clearly.
            unit.transform().SetPosition(Vec3(0.5f * i, (i % 3) * 1.5f, -0.25f * i));
            unit.transform().SetEulerAngles(Vec3(0, 12.0f * i, 0));
            RunFrames(1);
            SCOPED_TRACE(i);
            EXPECT_LT(glm::length(rig.transform().position() - tag.transform().position()), 1e-5f) << "no lag";
            // A quaternion and its negative are the same rotation, so the absolute dot product is
            // compared with 1.
            EXPECT_NEAR(std::abs(glm::dot(rig.transform().rotation(), tag.transform().rotation())), 1, 1e-6);
        }
    }
    const Vec3 lastPosition = rig.transform().position();
    const Quat lastRotation = rig.transform().rotation();
    // The tag goes with its parent, which empties the follower's reference; the rig must then keep
    // its last pose.
    world.Destroy(unit);
    RunFrames(3);
    EXPECT_FALSE(follow->target);
    EXPECT_EQ(rig.transform().position(), lastPosition);
    EXPECT_EQ(rig.transform().rotation(), lastRotation);
}

TEST_F(SmoothCameraFollowTest, CalmCameraTurnsAfterTheUnitAndKeepsItInPlaceOnScreen) {
    follow->rotationSmoothTime = 0.3f;
    follow->target = Ref<Transform>(tag.transform());
    RunFrames(1);
    // Taken from the tag's pose, this is the offset the rig has to keep while its own rotation
    // lags.
    const Vec3 onScreen = Seen(tag.transform(), unit);
    EXPECT_LT(glm::length(rig.transform().position() - tag.transform().position()), 1e-5f)
        << "a new target starts without lag";

    unit.transform().SetEulerAngles(Vec3(0, 90, 0));  // an attack turn
    RunFrames(1);
    EXPECT_GT(AngleBetween(rig.transform().rotation(), tag.transform().rotation()), 80.0f) << "the view lags the turn";
    for (int i = 0; i < 120; ++i) {
        // This holds during the turn only if the rig's position is worked out from its lagging
        // rotation. Smoothing position and rotation separately would let the unit drift across the
        // screen.
        EXPECT_LT(glm::length(Seen(rig.transform(), unit) - onScreen), 1e-3f) << "frame " << i;
        RunFrames(1);
    }
    EXPECT_LT(AngleBetween(rig.transform().rotation(), tag.transform().rotation()), 1.0f) << "and catches up";
    // The tag circles the unit at a horizontal radius of 4, so a distance of 0.05 allows about 0.7
    // degrees of remaining turn.
    EXPECT_LT(glm::length(rig.transform().position() - tag.transform().position()), 0.05f);
}

TEST_F(SmoothCameraFollowTest, CalmCameraRidesOverAJumpInsteadOfBobbing) {
    follow->heightSmoothTime = 0.5f;
    follow->target = Ref<Transform>(tag.transform());
    RunFrames(1);
    const float restHeight = rig.transform().position().y;
    float highest = restHeight;
    // Up 2 units and down again in half a second.
    for (int i = 1; i <= 30; ++i) {
        // Half a sine wave: 2 units up at step 15 and back to about 0 at step 30.
        unit.transform().SetPosition(Vec3(0, 2.0f * std::sin(static_cast<float>(M_PI) * i / 30.0f), 0));
        RunFrames(1);
        highest = std::max(highest, rig.transform().position().y);
        EXPECT_FLOAT_EQ(rig.transform().position().x, tag.transform().position().x) << "only the height lags";
    }
    EXPECT_LT(highest - restHeight, 1.0f) << "less than half the jump reaches the view";
    // Some of the jump must still reach the view, or a rig with a frozen height would pass.
    EXPECT_GT(highest - restHeight, 0.1f);
    RunFrames(120);
    EXPECT_NEAR(rig.transform().position().y, restHeight, 0.01f);
}

}  // namespace
}  // namespace pa::test
