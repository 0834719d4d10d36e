/*
 * Checks what a world's trace writes down as the world runs: the stamp on a record, objects made
 * and destroyed, scene changes, and the state record. The fixture joins a capture to its world
 * before a test body starts; the tests then drive the world by cloning, loading scenes or running
 * frames, and read the records back as text or as JSON picked by type. Two small components feed
 * the trace from inside the world, one writing a record when enabled, the other adding a field to
 * its object's state.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ComponentType.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/TypeBuilder.h"
#include "support/TraceCapture.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

class TraceTest : public WorldFixture {
protected:
    // Built after the fixture's world and torn down before it, since base members outlive those of
    // the derived class.
    TraceCapture capture{world};
};

TEST_F(TraceTest, AWorldWithoutATraceHasNone) {
    World plain;
    EXPECT_EQ(Trace::Of(plain), nullptr);
    EXPECT_EQ(Trace::Of(world), capture.trace);
}

TEST_F(TraceTest, RecordsAreStampedWithFrameAndGameTimeAndKeepTheirFieldsInOrder) {
    RunFrames(2);
    world.time().timeScale = 0.5f;
    RunFrames(1);
    capture.trace->Write("probe", {{"zeta", 1}, {"alpha", "a"}});
    // Two full steps and one at half speed make 2.5/60 s, which is 0.0417 to four places.
    // Comparing the whole text also pins the field order: zeta stays ahead of alpha, unsorted.
    EXPECT_EQ(capture.Text(), "{\"frame\":3,\"t\":0.0417,\"type\":\"probe\",\"zeta\":1,\"alpha\":\"a\"}\n");
}

TEST_F(TraceTest, ObjectsMadeAndDestroyedInPlayAreRecordedByPathWithWhatTheyCameFrom) {
    Template crate;
    crate.tree.Create("Crate");
    SceneObject& yard = world.CreateObject("Yard");
    SceneObject& copy = world.Clone(crate.root(), Vec3(1, 0, 0), IdentityRotation, &yard);
    // The yard already holds a crate here, yet its copy is expected to give a single line, for the
    // top object.
    world.Clone(yard);
    // 0.1 s is six steps of 1/60 s, so nothing may be recorded after three frames, and the record
    // carries frame 6 of the seven run.
    world.Destroy(copy, 0.1f);
    RunFrames(3);
    EXPECT_TRUE(capture.Records("object.destroy").empty()) << "not before its delay";
    RunFrames(4);
    std::vector<std::string> lines;
    for (const auto& r : capture.Records("object")) {
        std::string from = r.contains("template") ? " template=" + r.at("template").get<std::string>()
                           : r.contains("copyOf") ? " copyOf=" + r.at("copyOf").get<std::string>()
                                                  : "";
        lines.push_back(r.at("type").get<std::string>() + " " + r.at("path").get<std::string>() + from + " @" +
                        r.at("frame").dump());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"object.create Yard @0", "object.create Yard/Crate template=Crate @0",
                                               "object.create Yard copyOf=Yard @0", "object.destroy Yard/Crate @6"}));
}

// What a new scene's objects do as they come to life is listed under that scene.
class Announcer : public Component {
public:
    void OnEnable() override { Trace::Of(world())->Write("probe.enabled", {{"path", Trace::PathOf(object())}}); }
    static void Describe(TypeBuilder<Announcer>&) {}
};
PA_REGISTER_COMPONENT(Announcer)

TEST_F(TraceTest, SceneChangesAreRecordedAndTheNewSceneComesBeforeWhatItsObjectsDo) {
    world.SetSceneSource([](const std::string& name) {
        if (name == "missing") throw std::runtime_error("no such scene");
        ObjectTree tree;
        tree.Create("Root").AddComponent<Announcer>();
        tree.Create("Other");
        return tree;
    });
    world.LoadSceneNow("first");
    // The source throws for this name; that must surface as scene.error after scene.change and not
    // escape from RunFrames.
    world.LoadScene("missing");
    RunFrames(1);
    std::vector<std::string> types;
    for (const auto& r : capture.Records()) types.push_back(r.at("type").get<std::string>() + " " + r.value("scene", r.value("path", "")));
    EXPECT_EQ(types, (std::vector<std::string>{"scene.load first", "probe.enabled Root", "scene.change missing",
                                               "scene.error missing"}));
    // Root and Other get no object.create records of their own; the load record counts them
    // instead.
    EXPECT_EQ(capture.Records("scene.load")[0].at("objects"), 2);
}

// Adds a field of its own to its object's entry in the state record.
class Gauge : public Component {
public:
    float level = 0.25f;
    void DescribeState(TraceState& state) const override { state.Add("level", level); }
    static void Describe(TypeBuilder<Gauge>&) {}
};
PA_REGISTER_COMPONENT(Gauge)

TEST_F(TraceTest, TheStateRecordHoldsEveryLiveObjectsPoseAndWhatItsComponentsAdd) {
    SceneObject& cart = world.CreateObject("Cart");
    cart.transform().SetPositionAndRotation(Vec3(1.23456f, -0.00001f, 2), EulerDegrees(0, 90, 0));
    cart.transform().SetLocalScale(Vec3(2));
    SceneObject& wheel = world.CreateObject("Wheel", &cart);
    wheel.AddComponent<Gauge>();
    wheel.SetActive(false);
    world.Destroy(world.CreateObject("Gone"));
    RunFrames(1);
    capture.trace->WriteState();
    const auto states = capture.Records("state");
    ASSERT_EQ(states.size(), 1u);
    const auto& objects = states[0].at("objects");
    ASSERT_EQ(objects.size(), 2u);
    // Positions are rounded to four places: 1.23456 becomes 1.2346, and -0.00001 becomes 0.0 with
    // no minus sign.
    EXPECT_EQ(objects[0].dump(), R"({"path":"Cart","active":true,"position":[1.2346,0.0,2.0],"heading":90.0,"scale":[2.0,2.0,2.0]})");
    EXPECT_EQ(objects[1].at("path"), "Cart/Wheel");
    EXPECT_EQ(objects[1].at("active"), false);
    EXPECT_EQ(objects[1].at("level"), 0.25);
}

}  // namespace
}  // namespace pa::test
