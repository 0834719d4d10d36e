#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/TypeBuilder.h"
#include "game/menus/Sticky.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

using game::Sticky;

std::map<std::string, int>* starts = nullptr;

// Counts the start-ups of the object it sits on.
class StartCounter : public Component {
public:
    void OnStart() override {
        if (starts) ++(*starts)[object().name];
    }
};

struct Kept {
    const char* name;
    int type;
    bool createNew;
};

// Menu scenes with one kept object each, and a level without any.
const std::map<std::string, std::vector<Kept>> Scenes = {
    {"menuA", {{"KeptA", 0, false}}}, {"menuB", {{"KeptB", 0, false}}},
    {"menuC", {{"KeptC", 1, false}}}, {"menuD", {{"KeptD", 0, true}}},
    {"level", {}},
};

ObjectTree BuildScene(const std::string& name) {
    ObjectTree tree;
    tree.Create("Ground");
    for (const Kept& k : Scenes.at(name)) {
        SceneObject& o = tree.Create(k.name);
        auto* s = o.AddComponent<Sticky>();
        s->type = k.type;
        s->createNew = k.createNew;
        tree.Create("Music", &o).AddComponent<StartCounter>();
    }
    return tree;
}

std::vector<std::string> KeptAlive(const World& w) {
    std::vector<std::string> names;
    for (Sticky* s : w.FindActive<Sticky>()) names.push_back(s->object().name);
    return names;
}

class StickyTest : public WorldFixture {
protected:
    std::map<std::string, int> startCounts;

    void SetUp() override {
        starts = &startCounts;
        world.SetSceneSource(BuildScene);
    }
    void TearDown() override { starts = nullptr; }
};

TEST_F(StickyTest, ANewcomerSettlesWhichKeptObjectLivesOn) {
    struct Journey {
        std::vector<std::string> steps;  // scene names, or "dispose" for the kept object's Dispose
        std::vector<std::string> survivors;
    };
    std::vector<Journey> journeys = {
        {{"menuA", "menuB"}, {"KeptA"}},                     // same kind: the newcomer yields
        {{"menuA", "menuC"}, {"KeptC"}},                     // another kind: the old one goes
        {{"menuA", "menuD"}, {"KeptD"}},                     // createNew, same kind: replaces
        {{"menuC", "menuD"}, {"KeptD"}},                     // createNew, another kind: replaces
        {{"menuA", "menuB", "menuC"}, {"KeptC"}},
        {{"menuA", "level"}, {"KeptA"}},                     // no newcomer: untouched
        {{"menuA", "level", "menuB"}, {"KeptA"}},
        {{"menuA", "dispose", "menuB"}, {"KeptB"}},          // nothing older left to yield to
        {{"menuA", "dispose", "level"}, {}},
    };
    for (const Journey& j : journeys) {
        std::string trace;
        for (const auto& s : j.steps) trace += s + " ";
        SCOPED_TRACE(trace);
        World w(1);
        w.SetSceneSource(BuildScene);
        for (const auto& step : j.steps) {
            if (step == "dispose") {
                w.FindActive<Sticky>().at(0)->Invoke("Dispose");
            } else {
                w.LoadSceneNow(step);
            }
            w.Frame(FrameDt);
        }
        EXPECT_EQ(KeptAlive(w), j.survivors);
    }
}

TEST_F(StickyTest, TheOlderObjectGoesOnRunningAndTheYieldingCopyNeverStarts) {
    world.LoadSceneNow("menuA");
    Ref<SceneObject> keptA(world.FindObject("KeptA"));
    RunFrames(3);
    world.LoadScene("menuB");
    RunFrames(1);  // the load happens at the end of this frame
    EXPECT_EQ(world.FindObject("KeptB"), nullptr) << "the copy is removed at once";
    RunFrames(3);
    ASSERT_TRUE(keptA);
    EXPECT_EQ(KeptAlive(world), std::vector<std::string>{"KeptA"});
    // Both copies carry a "Music" child: only the older one's ever started, once.
    EXPECT_EQ(startCounts, (std::map<std::string, int>{{"Music", 1}}));
}

}  // namespace
}  // namespace pa::test
