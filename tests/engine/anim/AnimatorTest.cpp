/*
 * Steps an Animator frame by frame over a small hierarchy and checks its states, triggers, poses,
 * events, log lines and trace. The fixture puts Body and Weapon below Hero; Start assigns a parsed
 * controller and runs one frame, and Run turns seconds into fixed frames. Clip time after Start is
 * therefore already one Dt, which the expected numbers include. Events reach EventProbe on Hero,
 * which stores them for comparison.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationControllerLoader.h"
#include "engine/anim/Animator.h"
#include "support/TraceCapture.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

// Receives animation events.
class EventProbe : public Component {
public:
    std::vector<std::string> calls;
    void Step() { calls.push_back("step@" + std::to_string(world().time().time)); }
    void Say(const std::string& word) { calls.push_back(word); }
    // Runs while the animator is still handing out events, so it covers destruction in the middle
    // of a dispatch. The animator must exist, since the pointer is dereferenced.
    void DropAnimator() { world().Destroy(*GetComponent<Animator>()); }
    // Controllers call these operations by name, so a name here has to match the call text in the
    // JSON.
    static void Describe(TypeBuilder<EventProbe>& t) {
        t.Operation("Step", &EventProbe::Step);
        t.Operation("Say", &EventProbe::Say);
        t.Operation("DropAnimator", &EventProbe::DropAnimator);
    }
};
// The attack clip's event names EventProbe as its component, and the loader refuses a component
// type it does not know.
PA_REGISTER_COMPONENT(EventProbe)

// A unit's controller in miniature: idle bob with a step event, a walk sway, a run (the walk
// clip at double speed), an attack swing of the weapon and a fall on death.
constexpr const char* UnitController = R"({
  "parameters": {
    "horizontal speed": "float", "is walking": "bool", "is dead": "bool",
    "attack": "trigger", "hit": "trigger", "height": {"type": "float", "default": 2}
  },
  "clips": {
    "idle": {"length": 1, "loop": true,
             "tracks": [{"target": "Body", "property": "position", "keys": [[0, [0, 1, 0]], [0.5, [0, 1.5, 0]], [1, [0, 1, 0]]]}],
             "events": [{"time": 0.25, "call": "Step"}]},
    "walk": {"length": 0.5, "loop": true,
             "tracks": [{"target": "Body", "property": "rotation", "keys": [[0, [0, 0, -10]], [0.25, [0, 0, 10]], [0.5, [0, 0, -10]]]}]},
    "attack": {"length": 0.4,
               "tracks": [{"target": "Body/Weapon", "property": "rotation", "keys": [[0, [0, 0, 0]], [0.2, [90, 0, 0]], [0.4, [0, 0, 0]]]}],
               "events": [{"time": 0.2, "call": "Say", "arg": "swing", "component": "EventProbe"}]},
    "death": {"length": 0.5, "tracks": [{"target": "Body", "property": "rotation", "keys": [[0, [0, 0, 0]], [0.5, [-90, 0, 0]]]}]}
  },
  "states": {
    "idle": {"clip": "idle"}, "walk": {"clip": "walk"}, "run": {"clip": "walk", "speed": 2},
    "attack": {"clip": "attack"}, "death": {"clip": "death"}
  },
  "transitions": [
    {"from": "any", "to": "death", "conditions": [{"parameter": "is dead", "equals": true}]},
    {"from": "idle", "to": "walk", "conditions": [{"parameter": "is walking", "equals": true}]},
    {"from": "walk", "to": "idle", "conditions": [{"parameter": "is walking", "equals": false}]},
    {"from": "walk", "to": "run", "conditions": [{"parameter": "horizontal speed", "greater": 5}]},
    {"from": "run", "to": "walk", "conditions": [{"parameter": "horizontal speed", "less": 5}]},
    {"from": "idle", "to": "attack", "conditions": [{"parameter": "attack"}]},
    {"from": "walk", "to": "attack", "conditions": [{"parameter": "attack"}]},
    {"from": "attack", "to": "idle", "exitTime": 1}
  ]
})";

AssetRef<AnimationController> Controller(const char* text) {
    return AssetRef<AnimationController>(AnimationControllerLoader::Parse(text, "animation/test.json"));
}

class AnimatorTest : public WorldFixture {
protected:
    static constexpr float Dt = 0.05f;  // lands exactly on the clips' key and event times
    // Track targets are paths below the object that holds the animator, so the weapon is
    // Body/Weapon. Members are built in order of declaration, and a child needs its parent to
    // exist first.
    SceneObject& hero = world.CreateObject("Hero");
    SceneObject& body = world.CreateObject("Body", &hero);
    SceneObject& weapon = world.CreateObject("Weapon", &body);
    EventProbe& probe = *hero.AddComponent<EventProbe>();
    Animator& anim = *hero.AddComponent<Animator>();

    // UnitController names no default state, and the first one listed, idle, is entered.
    void Start(const char* text = UnitController) {
        anim.controller = Controller(text);
        RunFrames(1, Dt);
    }
    // A float quotient such as 0.3 / 0.05 can come out just under 6, and truncating it would lose
    // a frame.
    void Run(float seconds) { RunFrames(static_cast<int>(std::lround(seconds / Dt)), Dt); }
};

TEST_F(AnimatorTest, ParametersRoundTripWithOrWithoutAController) {
    RunFrames(2);  // no controller: parameters are still kept
    anim.SetFloat("horizontal speed", 3.5f);
    anim.SetBool("on ground", true);
    anim.SetTrigger("attack");
    anim.SetTrigger("attack");
    EXPECT_FLOAT_EQ(anim.GetFloat("horizontal speed"), 3.5f);
    EXPECT_TRUE(anim.GetBool("on ground"));
    EXPECT_TRUE(anim.IsTriggerSet("attack"));
    EXPECT_EQ(anim.TriggerCount("attack"), 2);
    RunFrames(3);
    EXPECT_TRUE(anim.IsTriggerSet("attack"));  // nothing consumes it
    anim.ResetTrigger("attack");
    EXPECT_FALSE(anim.IsTriggerSet("attack"));
    // The count records how often the trigger was set, so the reset does not lower it.
    EXPECT_EQ(anim.TriggerCount("attack"), 2);
    EXPECT_FLOAT_EQ(anim.GetFloat("never set"), 0.0f);
    EXPECT_FALSE(anim.GetBool("never set"));
    EXPECT_EQ(anim.currentState(), "");

    // Values set before a controller arrives are kept; its defaults fill parameters not yet set,
    // such as height.
    Start();
    EXPECT_FLOAT_EQ(anim.GetFloat("height"), 2.0f);  // the controller's default
    anim.SetFloat("height", 1);
    EXPECT_FLOAT_EQ(anim.GetFloat("height"), 1.0f);
    EXPECT_FLOAT_EQ(anim.GetFloat("horizontal speed"), 3.5f);
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionItFires) {
    Start();
    EXPECT_EQ(anim.currentState(), "idle");
    anim.SetTrigger("attack");
    anim.SetTrigger("hit");  // no transition uses it
    RunFrames(1, Dt);
    EXPECT_EQ(anim.currentState(), "attack");
    EXPECT_FALSE(anim.IsTriggerSet("attack"));
    EXPECT_TRUE(anim.IsTriggerSet("hit"));

    anim.SetTrigger("attack");  // waits: the attack state has no way out on it
    Run(0.3f);
    EXPECT_EQ(anim.currentState(), "attack");
    EXPECT_TRUE(anim.IsTriggerSet("attack"));
    // At the end of the clip (its exit time) back to idle, and from there straight into the
    // waiting attack.
    int frames = 0;
    // The attack stands at 0.35 s here, one frame on entry and six more. The first frame of the
    // loop reaches 0.4 s and the exit is taken on a later one. The cap of 10 ends the loop if the
    // state does not change.
    while (anim.currentState() == "attack" && frames < 10) {
        RunFrames(1, Dt);
        ++frames;
    }
    EXPECT_EQ(anim.currentState(), "idle");
    EXPECT_GE(frames, 2);  // not before 0.4 s into the attack
    EXPECT_LE(frames, 3);
    // One transition is taken per frame, so idle is seen for a single frame before the waiting
    // trigger fires.
    RunFrames(1, Dt);
    EXPECT_EQ(anim.currentState(), "attack");
    EXPECT_FALSE(anim.IsTriggerSet("attack"));
    EXPECT_TRUE(anim.IsTriggerSet("hit"));
}

TEST_F(AnimatorTest, BoolAndFloatConditionsPickTheState) {
    Start();
    struct Step {
        const char* what;
        std::function<void()> set;
        const char* expected;
    };
    // The steps build on one another and get one frame each. Walking is switched off during run,
    // which leaves for walk on speed below 5; so 4.9 leads to walk first, and the next step,
    // changing nothing, sees walk pass on to idle.
    const std::vector<Step> steps = {
        {"walking", [&] { anim.SetBool("is walking", true); }, "walk"},
        {"speed at the threshold is not above it", [&] { anim.SetFloat("horizontal speed", 5); }, "walk"},
        {"speed above", [&] { anim.SetFloat("horizontal speed", 5.5f); }, "run"},
        {"walking alone does not leave run", [&] { anim.SetBool("is walking", false); }, "run"},
        {"speed below", [&] { anim.SetFloat("horizontal speed", 4.9f); }, "walk"},
        {"walk sees walking false", [] {}, "idle"},
        {"death from any state", [&] { anim.SetBool("is dead", true); }, "death"},
        {"no way out of death", [&] { anim.SetBool("is walking", true); anim.SetTrigger("attack"); }, "death"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.set();
        RunFrames(1, Dt);
        EXPECT_EQ(anim.currentState(), s.expected);
    }
    // Death is not re-entered every frame while "is dead" stays true.
    Run(0.3f);
    EXPECT_EQ(anim.currentState(), "death");
    // Death has had eight frames by now, 0.4 s of its 0.5 s clip, or 0.8; re-entering it each
    // frame would hold the value at 0.1.
    EXPECT_GT(anim.normalizedTime(), 0.6f);
}

TEST_F(AnimatorTest, KeyframesPoseChildrenAndLeftStatesGiveTheirPoseBack) {
    body.transform().SetLocalPosition({0, 1, 0});
    Start();  // idle, 0.05 s in
    Run(0.2f);
    // 0.25 s is halfway from the key at 0 to the one at 0.5, so y is halfway from 1 to 1.5. The
    // same height returns at 0.75 s on the way down.
    EXPECT_NEAR(body.transform().localPosition().y, 1.25f, 1e-4f);
    Run(0.25f);
    EXPECT_NEAR(body.transform().localPosition().y, 1.5f, 1e-4f);
    Run(0.25f);
    EXPECT_NEAR(body.transform().localPosition().y, 1.25f, 1e-4f);

    anim.SetTrigger("attack");
    RunFrames(1, Dt);  // the swing starts: 0.05 s of 0.2 s towards 90 degrees
    EXPECT_NEAR(weapon.transform().localEulerAngles().x, 22.5f, 1e-3f);
    EXPECT_NEAR(body.transform().localPosition().y, 1.0f, 1e-4f);  // idle's bob gives way to the rest pose
    Run(0.05f);
    EXPECT_NEAR(weapon.transform().localEulerAngles().x, 45.0f, 1e-3f);

    anim.SetBool("is walking", true);
    Run(0.5f);  // the attack ends in idle, then walk sways the body
    EXPECT_EQ(anim.currentState(), "walk");
    // The sway passes through zero at 0.125 s. Frames land on 0.1 s and 0.15 s, at -2 and 2
    // degrees, so the size of the angle clears 1 at either.
    EXPECT_GT(std::abs(AngleBetween(body.transform().localRotation(), IdentityRotation)), 1.0f);
    anim.SetBool("is walking", false);
    // Idle has no rotation track, so the body must get its rest rotation back and not keep the
    // last sway.
    RunFrames(1, Dt);
    EXPECT_NEAR(AngleBetween(body.transform().localRotation(), IdentityRotation), 0.0f, 1e-3f);
    EXPECT_NEAR(AngleBetween(weapon.transform().localRotation(), IdentityRotation), 0.0f, 1e-3f);
}

// A panel hidden and shown again must play its entrance again, from the pose it rests in, and
// must not act on a trigger that was still waiting when it was hidden.
TEST_F(AnimatorTest, SwitchedOffAndOnAgainItStartsOverFromTheDefaultState) {
    body.transform().SetLocalPosition({0, 1, 0});
    Start();
    anim.SetBool("is walking", true);
    Run(0.1f);
    ASSERT_EQ(anim.currentState(), "walk");
    ASSERT_GT(std::abs(AngleBetween(body.transform().localRotation(), IdentityRotation)), 1.0f);
    anim.SetTrigger("hit");

    // Switching off takes effect at once: pose, state and trigger are checked with no frame in
    // between.
    hero.SetActive(false);
    EXPECT_NEAR(AngleBetween(body.transform().localRotation(), IdentityRotation), 0.0f, 1e-3f);
    EXPECT_EQ(anim.currentState(), "");
    EXPECT_FALSE(anim.IsTriggerSet("hit"));

    // Idle leaves for walk while this is true, so it is lowered before the frame that must show
    // idle.
    anim.SetBool("is walking", false);
    hero.SetActive(true);
    RunFrames(1, Dt);
    EXPECT_EQ(anim.currentState(), "idle");
    EXPECT_NEAR(anim.normalizedTime(), Dt, 1e-4f);  // from the start of its clip
    EXPECT_NEAR(body.transform().localPosition().y, 1.05f, 1e-4f);
}

TEST_F(AnimatorTest, EventsFireOncePerPass) {
    Start();
    Run(3.45f);  // idle loops: 0.25, 1.25, 2.25 and 3.25 s into the state
    EXPECT_EQ(probe.calls.size(), 4u);
    probe.calls.clear();
    // The state goes from 3.5 s to 5.5 s in a single step and passes the event at 4.25 s and 5.25
    // s.
    world.Frame(2.0f);  // one long frame still passes each step once
    EXPECT_EQ(probe.calls.size(), 2u);
    probe.calls.clear();

    anim.SetTrigger("attack");
    // The trigger's own frame counts, so this ends 0.35 s into the swing, past its event at 0.2 s.
    Run(0.35f);
    EXPECT_EQ(probe.calls, std::vector<std::string>{"swing"});
    Run(0.05f);  // the non-looping attack does not pass its event again
    EXPECT_EQ(probe.calls, std::vector<std::string>{"swing"});
}

TEST_F(AnimatorTest, AnEventThatDestroysTheAnimatorEndsItsEvents) {
    // A Ref turns false once its component is destroyed, while the fixture's anim reference must
    // not be used after that.
    Ref<Animator> animator(anim);
    // Both events fall at 0.1 s and DropAnimator comes first, so Step is already due when the
    // animator goes.
    Start(R"({"clips": {"c": {"length": 1, "loop": true, "events": [{"time": 0.1, "call": "DropAnimator"}, {"time": 0.1, "call": "Step"}]}},
              "states": {"s": {"clip": "c"}}})");
    Run(0.2f);
    EXPECT_FALSE(animator);
    EXPECT_TRUE(probe.calls.empty());
    Run(1.0f);
    EXPECT_TRUE(probe.calls.empty());
}

TEST_F(AnimatorTest, FrozenAtTimeScaleZeroUnlessUnscaled) {
    Start();
    Run(0.1f);
    const float y = body.transform().localPosition().y;
    // With no time passing, transitions wait as well: a trigger set now stays set and idle stays
    // current.
    world.time().timeScale = 0;
    anim.SetTrigger("attack");
    Run(1.0f);
    EXPECT_EQ(anim.currentState(), "idle");
    EXPECT_TRUE(anim.IsTriggerSet("attack"));
    EXPECT_FLOAT_EQ(body.transform().localPosition().y, y);
    EXPECT_TRUE(probe.calls.empty());

    anim.unscaledTime = true;  // a pause menu's animator plays on
    RunFrames(1, Dt);
    EXPECT_EQ(anim.currentState(), "attack");
    anim.unscaledTime = false;
    world.time().timeScale = 1;
    // At normal speed a second of frames would take the attack past its 0.4 s and back to idle.
    anim.speed = 0;  // holds the pose too
    Run(1.0f);
    EXPECT_EQ(anim.currentState(), "attack");
}

TEST_F(AnimatorTest, RelativeTracksWorkFromTheObjectsOwnPose) {
    body.transform().SetLocalPosition({3, 0, 0});
    body.transform().SetLocalScale({2, 2, 2});
    body.transform().SetLocalEulerAngles({0, 90, 0});
    Start(R"({"states": {"s": {"clip": {"length": 1, "tracks": [
                {"target": "Body", "property": "position", "relative": true, "keys": [[0, [0, 1, 0]]]},
                {"target": "Body", "property": "scale", "relative": true, "keys": [[0, [0.5, 0.5, 0.5]]]},
                {"target": "Body", "property": "rotation", "relative": true, "keys": [[0, [30, 0, 0]]]}]}}}})");
    // Position adds, (3, 0, 0) and (0, 1, 0) giving (3, 1, 0); scale multiplies, 2 by 0.5 giving
    // 1; rotation puts the key's turn on the right of the object's own, so it turns about the
    // already rotated axes.
    EXPECT_NEAR(glm::length(body.transform().localPosition() - Vec3(3, 1, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(body.transform().localScale() - Vec3(1, 1, 1)), 0.0f, 1e-5f);
    EXPECT_NEAR(AngleBetween(body.transform().localRotation(), EulerDegrees(0, 90, 0) * EulerDegrees(30, 0, 0)), 0.0f, 1e-2f);
}

TEST_F(AnimatorTest, ACrossFadeMixesTheTwoStates) {
    Start(R"({"parameters": {"go": "trigger"},
              "states": {"a": {"clip": {"length": 1, "loop": true, "tracks": [{"target": "Body", "property": "position", "keys": [[0, [0, 0, 0]]]}]}},
                         "b": {"clip": {"length": 1, "loop": true, "tracks": [{"target": "Body", "property": "position", "keys": [[0, [2, 0, 0]]]}]}}},
              "transitions": [{"from": "a", "to": "b", "duration": 0.2, "conditions": [{"parameter": "go"}]}]})");
    anim.SetTrigger("go");
    RunFrames(1, Dt);
    EXPECT_TRUE(anim.inTransition());
    // The weight of b is the time into the fade over its duration: 0.05 of 0.2 s gives a quarter
    // of the way from 0 to 2, 0.1 s gives half, and at 0.2 s the fade is over.
    EXPECT_NEAR(body.transform().localPosition().x, 0.5f, 1e-4f);
    Run(0.05f);
    EXPECT_NEAR(body.transform().localPosition().x, 1.0f, 1e-4f);
    Run(0.1f);
    EXPECT_FALSE(anim.inTransition());
    EXPECT_NEAR(body.transform().localPosition().x, 2.0f, 1e-4f);
}

TEST_F(AnimatorTest, ContentFaultsFoundAtRunTimeAreLoggedOnceAndSkipped) {
    LogCapture capture(world.log());
    // No component on Hero has Roar. Step exists on Hero's probe, but the event targets Body, and
    // the lookup does not climb to the parent.
    Start(R"({"clips": {"c": {"length": 0.5, "loop": true,
                               "tracks": [{"target": "Tail", "property": "position", "keys": [[0, [0, 0, 0]], [0.5, [1, 0, 0]]]},
                                          {"target": "Body", "property": "position", "keys": [[0, [0, 0, 0]], [0.5, [1, 0, 0]]]}],
                               "events": [{"time": 0.1, "call": "Roar"}, {"time": 0.2, "target": "Body", "call": "Step"}]}},
              "states": {"s": {"clip": "c"}}})");
    Run(0.4f);
    EXPECT_NEAR(body.transform().localPosition().x, 0.9f, 1e-4f);  // the rest still plays
    // The clip loops and meets the same three faults again, yet they add no lines: the count below
    // is one for each of them and one for Play.
    Run(1.0f);
    anim.Play("nowhere");
    ASSERT_EQ(capture.lines().size(), 4u);
    EXPECT_TRUE(capture.Contains("no object \"Tail\""));
    EXPECT_TRUE(capture.Contains("\"Roar\""));
    EXPECT_TRUE(capture.Contains("\"Body\" has no component with that operation"));
    EXPECT_TRUE(capture.Contains("no state \"nowhere\""));
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndTheControllerCanBeSwapped) {
    Start();
    anim.Play("death");
    EXPECT_EQ(anim.currentState(), "death");
    // Death ends at -90 degrees about x, which the Euler angles report as 270.
    Run(0.5f);
    EXPECT_NEAR(body.transform().localEulerAngles().x, 270.0f, 1e-2f);
    // A new controller takes over from the rest pose.
    anim.controller = Controller(R"({"states": {"still": {}}})");
    RunFrames(1, Dt);
    EXPECT_EQ(anim.currentState(), "still");
    EXPECT_NEAR(AngleBetween(body.transform().localRotation(), IdentityRotation), 0.0f, 1e-3f);
}

// How another module (the UI's group alpha) plugs a property of its own into animations.
class Glow : public Component {
public:
    float level = 0.25f;
};
// Tracks use the name test glow, and the loader refuses a property name it does not know. The
// reader fills v[0] and says whether the object has a Glow; the writer leaves an object without
// one alone.
PA_REGISTER_ANIMATED_PROPERTY(TestGlow, {"test glow", 1, AnimatedProperty::Blend::Linear, AnimatedProperty::Relative::Multiply,
    [](const SceneObject& o, AnimValue& v) {
        const Glow* g = o.GetComponent<Glow>();
        if (g) v[0] = g->level;
        return g != nullptr;
    },
    [](SceneObject& o, const AnimValue& v) {
        if (Glow* g = o.GetComponent<Glow>()) g->level = v[0];
    }})

TEST_F(AnimatorTest, PropertiesOfOtherModulesAnimateThroughTheHook) {
    Glow& glow = *body.AddComponent<Glow>();
    Start(R"({"parameters": {"exit": "trigger"},
              "states": {"shown": {},
                         "leaving": {"clip": {"length": 0.5, "tracks": [{"target": "Body", "property": "test glow", "keys": [[0, 1], [0.5, 0]]}]}}},
              "transitions": [{"from": "shown", "to": "leaving", "conditions": [{"parameter": "exit"}]}]})");
    EXPECT_FLOAT_EQ(glow.level, 0.25f);  // a state without a clip keeps the rest value
    anim.SetTrigger("exit");
    // Five frames reach half of the 0.5 s fade. The keys are absolute, so the value runs down from
    // 1 and not from the resting 0.25.
    Run(0.25f);  // the transition's frame is the first of these
    EXPECT_NEAR(glow.level, 0.5f, 1e-4f);
    // The clip does not loop and leaving has no way out, so the last key's value is held.
    Run(0.5f);
    EXPECT_FLOAT_EQ(glow.level, 0.0f);
}

TEST_F(AnimatorTest, TheTraceListsTriggersSetAndConsumedAndEveryStateEntered) {
    // Made before Start so that entry into the default state is recorded as well.
    TraceCapture capture(world);
    Start();
    anim.SetTrigger("attack");
    anim.SetTrigger("hit");  // no transition takes it: set, never consumed
    Run(0.5f);
    std::vector<std::string> seen;
    for (const auto& r : capture.Records("anim")) {
        EXPECT_EQ(r.at("object"), "Hero");
        seen.push_back(r.at("type").get<std::string>() + " " + r.value("state", r.value("parameter", "")));
    }
    // Consuming a trigger is recorded before the state it leads to. The closing idle comes from
    // the attack's exit after 0.4 s, within the 0.5 s run.
    EXPECT_EQ(seen, (std::vector<std::string>{"anim.state idle", "anim.trigger attack", "anim.trigger hit",
                                              "anim.consume attack", "anim.state attack", "anim.state idle"}));
}

}  // namespace
}  // namespace pa::test
