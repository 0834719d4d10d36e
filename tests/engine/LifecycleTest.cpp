#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/TypeBuilder.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

// Null outside a test. TearDown clears it before the fixture's members are destroyed, so a
// callback that comes later writes nothing instead of reaching a dead vector.
std::vector<std::string>* journal = nullptr;

// Writes every callback it receives to the journal, tagged with its label.
class Recorder : public Component {
public:
    std::string label = "r";
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void Ping() { Note("ping"); }
    static void Describe(TypeBuilder<Recorder>& t) {
        t.Field("label", &Recorder::label);
        t.Operation("Ping", &Recorder::Ping);
    }

private:
    void Note(const char* what) {
        if (journal) journal->push_back(label + ":" + what);
    }
};

class LifecycleTest : public WorldFixture {
public:
    std::vector<std::string> log;
    void SetUp() override { journal = &log; }
    void TearDown() override { journal = nullptr; }
    // AddComponent delivers create, and on an active object enable too, before it returns. Those
    // entries therefore carry the default label, and only later ones carry the label given here.
    Recorder& Add(SceneObject& o, std::string label) {
        auto* r = o.AddComponent<Recorder>();
        r->label = std::move(label);
        return *r;
    }
};

using Steps = std::vector<std::string>;

struct LifecycleCase {
    const char* name;
    // Builds the scene and acts on it; each call to `frame` runs one frame.
    std::function<void(World&, LifecycleTest&, std::function<void()> frame)> script;
    Steps expected;
};

TEST_F(LifecycleTest, CallbackSequencesFollowTheFrameOrder) {
    // Labels are given right after AddComponent, so OnCreate of a code-made component is
    // journalled under the default label "r".
    std::vector<LifecycleCase> cases = {
        {"create, start before first update, then updates",
         [](World& w, LifecycleTest& t, auto frame) {
             t.Add(w.CreateObject("a"), "a");
             frame();
             frame();
         },
         {"r:create", "r:enable", "a:start", "a:update", "a:update"}},
        {"a disabled component neither starts nor updates until enabled",
         [](World& w, LifecycleTest& t, auto frame) {
             auto& r = t.Add(w.CreateObject("a"), "a");
             // Disabled before its first frame, the component has not started yet. The frame that
             // follows adds nothing to the log, and start comes only in the frame after it is
             // enabled again.
             r.SetEnabled(false);
             frame();
             r.SetEnabled(true);
             frame();
         },
         {"r:create", "r:enable", "a:disable", "a:enable", "a:start", "a:update"}},
        {"an inactive object's components do not start",
         [](World& w, LifecycleTest& t, auto frame) {
             auto& o = w.CreateObject("a");
             // The object is inactive before the component is added, so only create is delivered
             // at once. Enable waits for SetActive(true), by which time the label is set: hence
             // a:enable and not r:enable.
             o.SetActive(false);
             t.Add(o, "a");
             frame();
             o.SetActive(true);
             frame();
         },
         {"r:create", "a:enable", "a:start", "a:update"}},
        {"destroy delivers disable and destroy once, then nothing",
         [](World& w, LifecycleTest& t, auto frame) {
             auto& o = w.CreateObject("a");
             t.Add(o, "a");
             frame();
             // The frame after this shows that the destroyed component gets no further update.
             w.Destroy(o);
             frame();
         },
         {"r:create", "r:enable", "a:start", "a:update", "a:disable", "a:destroy"}},
        {"deactivating a parent disables its children's components",
         [](World& w, LifecycleTest& t, auto frame) {
             auto& p = w.CreateObject("p");
             auto& c = w.CreateObject("c", &p);
             t.Add(c, "c");
             frame();
             p.SetActive(false);
             frame();
         },
         {"r:create", "r:enable", "c:start", "c:update", "c:disable"}},
        {"update order is creation order",
         [](World& w, LifecycleTest& t, auto frame) {
             auto& o = w.CreateObject("o");
             t.Add(o, "x");
             t.Add(w.CreateObject("p"), "y");
             frame();
             // Drops creation, start and the first updates, leaving one frame's updates to
             // compare.
             t.log.clear();
             frame();
         },
         {"x:update", "y:update"}},
    };
    for (auto& c : cases) {
        World w(1);
        // Each case has a world of its own, destroyed at the end of its turn while the journal is
        // still attached. Clearing here removes anything that the previous world wrote on its way
        // out.
        log.clear();
        c.script(w, *this, [&] { w.Frame(FrameDt); });
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
    class Spawner : public Component {
    public:
        void OnUpdate() override {
            if (!spawned) {
                // Set first so that only one Recorder is ever added. It is created and enabled on
                // the spot, in the middle of the frame's updates, but its start and first update
                // wait for the next frame.
                spawned = true;
                auto* r = object().AddComponent<Recorder>();
                r->label = "child";
            }
        }
        bool spawned = false;
    };
    world.CreateObject("s").AddComponent<Spawner>();
    RunFrames(1);
    EXPECT_EQ(log, (Steps{"r:create", "r:enable"}));
    RunFrames(1);
    EXPECT_EQ(log, (Steps{"r:create", "r:enable", "child:start", "child:update"}));
}

TEST_F(LifecycleTest, DestroyedObjectsAndComponentsReadAsNoneAtOnce) {
    auto& parent = world.CreateObject("parent");
    auto& child = world.CreateObject("child", &parent);
    Ref<SceneObject> parentRef(parent), childRef(child);
    Ref<Recorder> rec(child.AddComponent<Recorder>());
    Ref<Transform> childTransform(child.transform());
    // Destroying the parent takes the child and its components along. The handles must read none
    // straight away, before any frame has run.
    world.Destroy(parent);
    EXPECT_FALSE(parentRef);
    EXPECT_TRUE(childRef == nullptr);
    EXPECT_FALSE(rec);
    EXPECT_FALSE(childTransform);
    RunFrames(1);  // memory is reclaimed; the handles still read none
    EXPECT_FALSE(rec);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyOfAComponentLeavesItsObject) {
    auto& o = world.CreateObject("o");
    Ref<Recorder> rec(Add(o, "a"));
    world.Destroy(*rec, 0.5f);
    // At 0.45 s the delay of 0.5 s is not yet over; the next 0.1 s brings the total to 0.55 s and
    // past it.
    RunFor(0.45f);
    EXPECT_TRUE(rec);
    RunFor(0.1f);
    EXPECT_FALSE(rec);
    EXPECT_TRUE(world.FindObject("o"));
    // The list is empty although an object still has its transform, so the transform is not
    // counted among the components.
    EXPECT_EQ(o.components().size(), 0u);
}

TEST_F(LifecycleTest, FindActiveListsEnabledComponentsOnActiveObjects) {
    auto& a = world.CreateObject("a");
    auto& b = world.CreateObject("b");
    auto& c = world.CreateObject("c");
    Add(a, "a");
    // Of three objects, one has its component disabled and one is itself inactive. Either is
    // enough to be left out, so only a's Recorder remains.
    Add(b, "b").SetEnabled(false);
    Add(c, "c");
    c.SetActive(false);
    auto found = world.FindActive<Recorder>();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->label, "a");
}

// The list is kept between calls; every change of the world's components must show in it.
TEST_F(LifecycleTest, FindActiveFollowsTheWorldBetweenCalls) {
    // Asks the world afresh at each call, so the checks below see whether the kept list has
    // followed the change just made.
    auto labels = [&] {
        std::vector<std::string> out;
        for (Recorder* r : world.FindActive<Recorder>()) out.push_back(r->label);
        return out;
    };
    auto& a = world.CreateObject("a");
    Recorder& first = Add(a, "first");
    EXPECT_EQ(labels(), std::vector<std::string>{"first"});
    auto& b = world.CreateObject("b");
    Add(b, "second");
    EXPECT_EQ(labels(), (std::vector<std::string>{"first", "second"})) << "added after a call";
    first.SetEnabled(false);
    EXPECT_EQ(labels(), std::vector<std::string>{"second"});
    first.SetEnabled(true);
    // No frame runs between this and the next call, so the list must leave out a component whose
    // memory has not been reclaimed yet.
    world.Destroy(b);
    EXPECT_EQ(labels(), std::vector<std::string>{"first"}) << "destroyed, before it is reclaimed";
    RunFor(0.1f);
    // The clone already has a Recorder copied from a, labelled "first" like its source. Add gives
    // it a second one, which is why "first" appears twice before "clone".
    Add(world.Clone(a), "clone");
    EXPECT_EQ(labels(), (std::vector<std::string>{"first", "first", "clone"})) << "after the reclaim, a clone";
}

// Counts how many of its kind have been freed.
class FreeCounter : public Component {
public:
    static inline int freed = 0;
    ~FreeCounter() override { ++freed; }
};

// The frame walks flat lists that keep holes where destroyed entries were and close them up
// now and then: through many destructions, the survivors and newcomers must still update, be
// listed and be found in creation order, exactly once each.
TEST_F(LifecycleTest, ManyDestructionsKeepTheWorldInCreationOrder) {
    std::vector<std::string> alive;
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 40; ++i) {
        SceneObject& o = world.CreateObject("o" + std::to_string(i));
        Add(o, std::to_string(i));
        o.AddComponent<FreeCounter>();
        objects.push_back(&o);
    }
    FreeCounter::freed = 0;
    RunFrames(1);
    // Every third object goes in one frame, then half of the rest's components (not their
    // objects), then a newcomer arrives after the lists were closed up.
    for (int i = 0; i < 40; i += 3) world.Destroy(*objects[static_cast<size_t>(i)]);
    RunFrames(1);
    EXPECT_EQ(FreeCounter::freed, 14) << "memory goes at the end of the frame";
    for (int i = 1; i < 40; i += 3) world.Destroy(*objects[static_cast<size_t>(i)]->components()[0]);
    RunFrames(1);
    // And a second round of objects after the lists were closed up once.
    world.Destroy(*objects[37]);
    world.Destroy(*objects[38]);
    RunFrames(1);
    EXPECT_EQ(FreeCounter::freed, 16);
    Add(world.CreateObject("late"), "late");
    for (int i = 0; i < 40; ++i)
        if (i % 3 == 2 && i != 38) alive.push_back(std::to_string(i));
    alive.push_back("late");
    RunFrames(1);  // the newcomer starts
    log.clear();
    RunFrames(1);
    std::vector<std::string> expected;
    for (const std::string& label : alive) expected.push_back(label + ":update");
    EXPECT_EQ(log, expected);

    std::vector<std::string> names, expectedNames;
    for (SceneObject* o : world.Objects()) names.push_back(o->name);
    for (int i = 0; i < 40; ++i)
        if (i % 3 != 0 && i < 37) expectedNames.push_back("o" + std::to_string(i));
    expectedNames.push_back("late");
    EXPECT_EQ(names, expectedNames);
    EXPECT_EQ(world.ObjectCount(), expectedNames.size());
    EXPECT_EQ(world.FindActive<Recorder>().size(), alive.size());
    EXPECT_TRUE(world.FindObject("o35"));
    EXPECT_FALSE(world.FindObject("o37"));
}

// Only classes with an update of their own are walked each frame; a class that inherits one
// is walked too.
TEST_F(LifecycleTest, ATypeKnowsWhetherItUpdates) {
    class Quiet : public Component {
    public:
        void OnStart() override {}
    };
    class LoudChild : public Recorder {};
    EXPECT_FALSE(ComponentTypeOf<Quiet>().updates());
    EXPECT_TRUE(ComponentTypeOf<Recorder>().updates());
    EXPECT_TRUE(ComponentTypeOf<LoudChild>().updates());
    auto& o = world.CreateObject("o");
    Quiet* quiet = o.AddComponent<Quiet>();
    o.AddComponent<LoudChild>()->label = "child";
    RunFrames(1);
    EXPECT_TRUE(quiet->started()) << "a component without an update still starts";
    EXPECT_EQ(log, (Steps{"r:create", "r:enable", "child:start", "child:update"}));
}

}  // namespace
}  // namespace pa::test
