/*
 * Feeds controller JSON to AnimationControllerLoader and checks what it becomes. One test reads a
 * well-formed controller back field by field, one runs a table of faulty texts and compares the
 * file, JSON path and message of the ContentError, and one finds the loader in AssetLoaders by
 * type and loads the example controllers from disk. The first two hand text straight to Parse, so
 * the file name there is just a label that comes back in the result or the error.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationControllerLoader.h"
#include "engine/core/AssetLoaders.h"
#include "engine/core/FieldContext.h"

namespace pa::test {
namespace {

TEST(AnimationControllerLoader, ReadsStatesClipsAndTransitions) {
    auto c = AnimationControllerLoader::Parse(R"({
      "parameters": {"go": "trigger", "speed": {"type": "float", "default": 1.5}, "on": {"type": "bool", "default": true}},
      "clips": {"spin": {"loop": true, "tracks": [{"target": "Arm", "property": "rotation", "ease": "step", "keys": [[0, [0, 0, 0]], [2, [0, 360, 0]]]}],
                         "events": [{"time": 1.5, "call": "B"}, {"time": 0.5, "call": "A", "arg": 3}]}},
      "states": {"rest": {}, "spinning": {"clip": "spin", "speed": 2}},
      "defaultState": "spinning",
      "transitions": [{"from": "any", "to": "rest", "exitTime": 0.5, "duration": 0.25, "conditions": [{"parameter": "go"}]}]
    })", "animation/x.json");
    EXPECT_EQ(c->path, "animation/x.json");
    ASSERT_EQ(c->states.size(), 2u);
    EXPECT_EQ(c->defaultState, 1);
    EXPECT_EQ(c->states[1].clip, c->FindClip("spin"));
    EXPECT_FLOAT_EQ(c->states[1].speed, 2);
    // A state without a clip holds -1, so check for that before indexing clips.
    EXPECT_EQ(c->states[0].clip, -1);
    // The length is in clip time: the state's speed of 2 does not halve it to 1.
    EXPECT_FLOAT_EQ(c->StateLength(1), 2);  // from the last key
    // A state with no clip counts as 1 long, not as 0.
    EXPECT_FLOAT_EQ(c->StateLength(0), 1);
    EXPECT_FLOAT_EQ(c->FindParameter("speed")->defaultFloat, 1.5f);
    EXPECT_TRUE(c->FindParameter("on")->defaultBool);
    const AnimationClip& spin = c->clips[static_cast<size_t>(c->FindClip("spin"))];
    EXPECT_EQ(spin.tracks[0].ease, AnimationTrack::Ease::Step);
    // The text lists B at 1.5 before A at 0.5; the loader sorts them, so the argument 3 that
    // belongs to A is found at index 0.
    ASSERT_EQ(spin.events.size(), 2u);
    EXPECT_EQ(spin.events[0].call, "A");  // in time order
    EXPECT_EQ(std::get<int>(spin.events[0].arg), 3);
    const AnimTransition& t = c->transitions[0];
    // The word any becomes a marker value here and not the index of a state, and the table below
    // has a state of that name refused.
    EXPECT_EQ(t.from, AnimTransition::AnyState);
    EXPECT_TRUE(t.hasExitTime);
    EXPECT_FLOAT_EQ(t.duration, 0.25f);
    // A condition that gives just a parameter is read as a trigger test; the same form on a bool
    // is refused in the next test.
    EXPECT_EQ(t.conditions[0].test, AnimCondition::Test::Trigger);
}

TEST(AnimationControllerLoader, BadControllersNameTheFileAndTheJsonPath) {
    // One faulty controller: jsonPath must match exactly, while fragment need only occur in the
    // message.
    struct Case {
        std::string text;
        // Empty when the fault belongs to the document as a whole, as with broken JSON or a
        // missing states key.
        const char* jsonPath;
        const char* fragment;
    };
    // A valid clip, so that a case built on it fails on its state and not on the clip. The case
    // adds the states and the closing brace to withClip.
    const char* clip = R"("clips": {"c": {"length": 1, "tracks": [{"property": "position", "keys": [[0, [0, 0, 0]]]}]}})";
    const std::string withClip = std::string("{") + clip + ", ";
    // Paths count list items from 0: in clips.c.tracks[0].keys[1][0] the second key's time is at
    // fault, since 0.2 follows 0.5. Some faults show up when values are compared, such as a length
    // of 0.5 with a last key at 1, or a single key at 0 with no length given, which would leave
    // the clip 0 long.
    const Case cases[] = {
        {R"({"states": {"a": {}})", "", "invalid JSON at byte"},
        {R"({"states": {"a": {}}, "stats": 1})", "stats", "unknown key"},
        {R"({"parameters": {}})", "", "missing \"states\""},
        {R"({"states": {}})", "states", "at least one state"},
        {R"({"states": {"any": {}}})", "states.any", "cannot be a state"},
        {R"({"states": {"a": {"clip": "nope"}}})", "states.a.clip", "unknown clip \"nope\""},
        {R"({"parameters": {"p": "int"}, "states": {"a": {}}})", "parameters.p", "unknown parameter type"},
        {R"({"parameters": {"t": {"type": "trigger", "default": true}}, "states": {"a": {}}})", "parameters.t.default", "no default"},
        {R"({"states": {"a": {}}, "transitions": [{"from": "a", "to": "b", "exitTime": 1}]})", "transitions[0].to", "unknown state \"b\""},
        {R"({"states": {"a": {}}, "transitions": [{"from": "any", "to": "a"}]})", "transitions[0]", "needs conditions or an exit time"},
        {R"({"states": {"a": {}}, "transitions": [{"from": "a", "to": "a", "conditions": [{"parameter": "is dead", "equals": true}]}]})",
         "transitions[0].conditions[0].parameter", "not declared"},
        {R"({"parameters": {"speed": "float"}, "states": {"a": {}}, "transitions": [{"from": "a", "to": "a", "conditions": [{"parameter": "speed", "equals": true}]}]})",
         "transitions[0].conditions[0]", "\"speed\" is a float"},
        {R"({"parameters": {"go": "trigger"}, "states": {"a": {}}, "transitions": [{"from": "a", "to": "a", "conditions": [{"parameter": "go", "greater": 1}]}]})",
         "transitions[0].conditions[0]", "\"go\" is a trigger"},
        {R"({"parameters": {"on": "bool"}, "states": {"a": {}}, "transitions": [{"from": "a", "to": "a", "conditions": [{"parameter": "on"}]}]})",
         "transitions[0].conditions[0]", "give a test"},
        {R"({"clips": {"c": {"tracks": [{"property": "colour", "keys": [[0, 1]]}]}}, "states": {"a": {}}})",
         "clips.c.tracks[0].property", "unknown property \"colour\""},
        {R"({"clips": {"c": {"tracks": [{"property": "position", "keys": [[0.5, [0, 0, 0]], [0.2, [1, 0, 0]]]}]}}, "states": {"a": {}}})",
         "clips.c.tracks[0].keys[1][0]", "time order"},
        {R"({"clips": {"c": {"tracks": [{"property": "scale", "keys": [[0, [1, 1]]]}]}}, "states": {"a": {}}})",
         "clips.c.tracks[0].keys[0][1]", "a list of 3 numbers"},
        {R"({"clips": {"c": {"length": 0.5, "tracks": [{"property": "scale", "keys": [[1, [1, 1, 1]]]}]}}, "states": {"a": {}}})",
         "clips.c.length", "shorter than its last key"},
        {R"({"clips": {"c": {"tracks": [{"property": "scale", "keys": [[0, [1, 1, 1]]]}]}}, "states": {"a": {}}})", "clips.c", "length above 0"},
        {R"({"clips": {"c": {"length": 1, "events": [{"time": 0.5, "call": "Fly", "component": "Animator"}]}}, "states": {"a": {}}})",
         "clips.c.events[0].call", "Animator has no operation \"Fly\""},
        {R"({"clips": {"c": {"length": 1, "events": [{"time": 0.5, "call": "SetTrigger", "component": "Animator", "arg": 2}]}}, "states": {"a": {}}})",
         "clips.c.events[0].arg", "takes a string"},
        {R"({"clips": {"c": {"length": 1, "events": [{"time": 0.5, "call": "Go", "component": "NoSuchThing"}]}}, "states": {"a": {}}})",
         "clips.c.events[0].component", "unknown component type"},
        {withClip + R"("states": {"a": {"clip": "c", "speed": -1}}})", "states.a.speed", "at least 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            AnimationControllerLoader::Parse(c.text, "animation/bad.json");
            // The other checks sit in the catch block, so a text that loads without an error has
            // to fail here.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "animation/bad.json");
            EXPECT_EQ(e.jsonPath(), c.jsonPath) << e.what();
            EXPECT_NE(e.message().find(c.fragment), std::string::npos) << e.what();
        }
    }
}

TEST(AnimationControllerLoader, TheShippedExamplesLoadThroughTheAssetRegistry) {
    const AssetLoaders::Entry* loader = AssetLoaders::Find(typeid(AnimationController));
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->kindName, "animation controller");
    const std::filesystem::path dir = std::filesystem::path(PA_SOURCE_ASSETS) / "animation";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        // The loader takes the place on disk and the name the asset goes by; the error checked
        // below carries the second.
        auto asset = loader->load(entry.path(), "animation/" + entry.path().filename().string());
        // The cast also proves which kind of asset was made, as load returns a pointer to a more
        // general type.
        auto controller = std::dynamic_pointer_cast<AnimationController>(asset);
        ASSERT_TRUE(controller);
        EXPECT_FALSE(controller->states.empty());
        ++count;
    }
    // Without a minimum, a folder with no JSON files would pass with the loop checking nothing.
    EXPECT_GE(count, 2);
    try {
        loader->load(dir / "missing.json", "animation/missing.json");
        ADD_FAILURE() << "loaded a missing file";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "animation/missing.json");
        EXPECT_NE(e.message().find("not found"), std::string::npos);
    }
}

}  // namespace
}  // namespace pa::test
