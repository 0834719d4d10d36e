/*
 * Loads a small scene, with its sound and animation controller, from a temporary folder through
 * ContentLoader and steps the world to see both assets at work. SetUp writes the shared assets and
 * Scene writes the door around the components a test hands it. One test then drives the animator
 * until it turns the leaf and starts the sound; the other names assets that were not written and
 * reads the error that comes back.
 */
#include <string>

#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "../audio/WavBytes.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/content/ContentLoader.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

// Sounds and animation controllers come into scenes through the content loader like any other
// asset, and play from there.
class AnimatedSceneContentTest : public WorldFixture {
protected:
    TempFolder assets{"animated-scene"};
    // The event at time 0 fires on entry to opening, so raising open both turns the leaf and
    // starts the source; shut has no clip and does neither.
    void SetUp() override {
        WriteFile(assets.path / "audio/door.wav", WavBytes(1, 1, 22050, 16, Pcm16(std::vector<std::int16_t>(2205, 100))));
        assets.Write("animation/door.json", R"({
          "parameters": {"open": "bool"},
          "states": {"shut": {},
                     "opening": {"clip": {"length": 1, "tracks": [{"target": "Leaf", "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 90, 0]]]}],
                                          "events": [{"time": 0, "call": "Play", "component": "AudioSource"}]}}},
          "transitions": [{"from": "shut", "to": "opening", "conditions": [{"parameter": "open", "equals": true}]}]
        })");
    }
    // The text is spliced between the brackets of the components list, so it must be JSON objects
    // separated by commas.
    void Scene(const std::string& components) {
        assets.Write("scenes/door.json", R"({"objects": [{"name": "Door", "components": [)" + components +
                                             R"(], "children": [{"name": "Leaf"}]}]})");
    }
};

TEST_F(AnimatedSceneContentTest, ASceneWithAnimatorAndSourcePlaysThem) {
    Scene(R"({"type": "AudioSource", "clip": "audio/door.wav", "volume": 0.5},
             {"type": "Animator", "controller": "animation/door.json"})");
    AudioSystem& audio = world.AddService(AudioSystem::CreateNull());
    ContentLoader loader(assets.path);
    world.Adopt(loader.LoadScene("door"));
    SceneObject* door = world.FindObject("Door");
    ASSERT_NE(door, nullptr);
    auto* animator = door->GetComponent<Animator>();
    RunFrames(1, 0.1f);
    EXPECT_EQ(animator->currentState(), "shut");
    animator->SetBool("open", true);
    RunFrames(5, 0.1f);
    // Five frames of 0.1 s, counting the one that takes the transition, reach 0.5 s of the 1 s
    // turn, half of 90 degrees.
    EXPECT_NEAR(door->transform().Find("Leaf")->localEulerAngles().y, 45.0f, 1e-2f);
    // Comparing the whole list also shows that the sound started once.
    ASSERT_EQ(audio.null()->ClipsStarted(), std::vector<std::string>{"audio/door.wav"});
    EXPECT_FLOAT_EQ(audio.null()->records()[0].volume, 0.5f);
}

TEST_F(AnimatedSceneContentTest, AMissingSoundOrControllerIsAContentErrorOfTheScene) {
    ContentLoader loader(assets.path);
    const std::pair<std::string, std::string> cases[] = {
        {R"({"type": "AudioSource", "clip": "audio/creak.wav"})", "audio/creak.wav"},
        {R"({"type": "Animator", "controller": "animation/swing.json"})", "animation/swing.json"},
    };
    for (const auto& [component, missing] : cases) {
        SCOPED_TRACE(missing);
        Scene(component);
        try {
            loader.LoadScene("door");
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("scenes/door.json"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace pa::test
