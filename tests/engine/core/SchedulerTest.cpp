/*
 * Checks when the scheduler runs calls that components ask for by operation name. A call goes in
 * through CallLater or CallRepeating, waits in game time, and runs when a frame processes the
 * scheduler after its due time is reached. Calls run in due order, and each leaves an entry in a
 * journal that the tests compare or count. Many tests use one long frame to make several calls due
 * together, which shows how they affect each other within one processing. Tests with tables of
 * cases build a new World for each, so that no time or pending call carries over.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/TypeBuilder.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

using Journal = std::vector<std::string>;

// Writes "label:Op" to a shared journal for each of its operations; "Act" runs a test's
// own action, for calls that must do something to the world while the scheduler runs.
class Caller : public Component {
public:
    std::string label = "c";
    Journal* journal = nullptr;
    std::function<void(Caller&)> act;

    void A() { Note("A"); }
    void B() { Note("B"); }
    void C() { Note("C"); }
    void Act() {
        // Noted before the action runs, so the journal shows the call whatever the action does to
        // the world.
        Note("Act");
        if (act) act(*this);
    }
    static void Describe(TypeBuilder<Caller>& t) {
        // The scheduler knows operations by these strings, and a name not listed here is an error
        // on use.
        t.Operation("A", &Caller::A);
        t.Operation("B", &Caller::B);
        t.Operation("C", &Caller::C);
        t.Operation("Act", &Caller::Act);
    }

private:
    void Note(const char* op) {
        if (journal) journal->push_back(label + ":" + op);
    }
};

class SchedulerTest : public WorldFixture {
protected:
    Journal journal;
    Caller& Add(std::string label) {
        // The object takes its name from label first, because the move below may leave label
        // empty.
        auto* c = world.CreateObject(label).AddComponent<Caller>();
        c->label = std::move(label);
        c->journal = &journal;
        return *c;
    }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
};

TEST_F(SchedulerTest, DueCallsRunInDueOrderWithTiesInSchedulingOrder) {
    struct Call {
        const char* caller;
        const char* op;
        float delay;
    };
    struct Case {
        const char* name;
        std::vector<Call> calls;
        Journal expected;
    };
    // In the case across components, y:B is due at 0.25 and goes first. y:A and x:A share 0.5, so
    // y:A wins by having been scheduled earlier.
    const std::vector<Case> cases = {
        {"by due time, whatever the scheduling order",
         {{"x", "C", 0.3f}, {"x", "A", 0.1f}, {"x", "B", 0.2f}},
         {"x:A", "x:B", "x:C"}},
        {"ties in the order scheduled",
         {{"x", "B", 0.2f}, {"x", "A", 0.2f}, {"x", "C", 0.2f}},
         {"x:B", "x:A", "x:C"}},
        {"ties across components",
         {{"y", "A", 0.5f}, {"x", "A", 0.5f}, {"y", "B", 0.25f}},
         {"y:B", "y:A", "x:A"}},
        {"the same operation scheduled twice runs twice",
         {{"x", "A", 0.4f}, {"x", "A", 0.1f}},
         {"x:A", "x:A"}},
        {"a negative delay counts as 0",
         {{"x", "B", 0.1f}, {"x", "A", -1.0f}},
         {"x:A", "x:B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Journal j;
        // Lets the cases name their callers by text, as the components do not exist until the loop
        // runs.
        std::map<std::string, Caller*> callers;
        for (const char* name : {"x", "y"}) {
            auto* caller = w.CreateObject(name).AddComponent<Caller>();
            caller->label = name;
            caller->journal = &j;
            callers[name] = caller;
        }
        for (const auto& call : c.calls) callers[call.caller]->CallLater(call.op, call.delay);
        w.Frame(1.0f);  // one processing in which everything is due
        EXPECT_EQ(j, c.expected);
    }
}

TEST_F(SchedulerTest, CallsWaitForTheirTime) {
    auto& c = Add("x");
    c.CallLater("A", 0.5f);
    // Stops short of the due time of 0.5; the next stretch passes it, at about 0.55.
    RunFor(0.45f);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(c.IsCallPending("A"));
    RunFor(0.1f);
    EXPECT_EQ(journal, (Journal{"x:A"}));
    EXPECT_FALSE(c.IsCallPending("A"));
}

TEST_F(SchedulerTest, ADelayOf01SecondIsDueOnTheSixthFrameAt60Hz) {
    auto& c = Add("x");
    c.CallLater("A", 0.1f);
    // Five frames reach about 0.083 s and six reach 0.1 s, right on the due time. Rounding in the
    // summed frame times must not push the call into a seventh frame.
    RunFrames(5);
    EXPECT_TRUE(journal.empty());
    RunFrames(1);
    EXPECT_EQ(journal, (Journal{"x:A"}));
}

TEST_F(SchedulerTest, CancelCallsCancelsEveryPendingCallOfThatNameOnThatComponent) {
    auto& x = Add("x");
    auto& y = Add("y");
    x.CallLater("A", 0.1f);
    x.CallLater("A", 0.3f);
    x.CallRepeating("A", 0.1f, 0.1f);
    x.CallLater("B", 0.2f);
    y.CallLater("A", 0.2f);
    // Must take out both single calls and the repeating one, but neither B on the same component
    // nor A on the other.
    x.CancelCalls("A");
    EXPECT_FALSE(x.IsCallPending("A"));
    EXPECT_TRUE(x.IsCallPending("B"));
    RunFor(1.0f);
    EXPECT_EQ(journal, (Journal{"x:B", "y:A"}));
    x.CancelCalls("A");  // nothing pending: harmless
}

TEST_F(SchedulerTest, ACallCanCancelAnotherDueInTheSameProcessing) {
    auto& x = Add("x");
    // At 0.1, Act comes before B at 0.2, yet both are already due in the one-second frame. The
    // scheduler therefore has to notice a cancel even for calls whose time has come.
    x.act = [](Caller& self) { self.CancelCalls("B"); };
    x.CallLater("Act", 0.1f);
    x.CallLater("B", 0.2f);
    world.Frame(1.0f);
    EXPECT_EQ(journal, (Journal{"x:Act"}));
}

TEST_F(SchedulerTest, ARepeatingCallStartedTwiceRunsTwicePerInterval) {
    auto& x = Add("x");
    x.CallRepeating("A", 0.5f, 0.5f);
    // A second start adds a schedule and does not replace the first.
    x.CallRepeating("A", 0.5f, 0.5f);
    RunFor(0.45f);
    EXPECT_EQ(Count("x:A"), 0);
    RunFor(0.1f);
    EXPECT_EQ(Count("x:A"), 2);
    // By about 1.05 s each schedule has run at 0.5 and at 1.0, which makes 4 in all.
    RunFor(0.5f);
    EXPECT_EQ(Count("x:A"), 4);
    x.CancelCalls("A");
    RunFor(2.0f);
    EXPECT_EQ(Count("x:A"), 4);
}

TEST_F(SchedulerTest, ARepeatingCallKeepsItsIntervalWithoutDrift) {
    auto& x = Add("x");
    // Each due time must follow from the one before it. If it were counted from the frame that ran
    // the call, small delays would add up and the total could fall below 40.
    x.CallRepeating("A", 0.0f, 0.25f);
    RunFor(9.9f);  // due at 0, 0.25, ..., 9.75: 40 runs
    EXPECT_EQ(Count("x:A"), 40);
}

TEST_F(SchedulerTest, ARepeatingCallCatchesUpWithItsIntervalInALongFrame) {
    struct Case {
        const char* name;
        float firstDelay, interval;
        std::vector<float> frames;
        int expected;
    };
    // One frame of 1 s covers the due times 0.1, 0.2, ..., 1.0, so 10 runs. Two more frames reach
    // 1.02, still before 1.1. An interval of 0 has no such end, as catching up would never finish,
    // so it is limited to one run per frame.
    const std::vector<Case> cases = {
        {"a frame spanning ten intervals", 0.1f, 0.1f, {1.0f}, 10},
        {"nothing is left over for the next frames", 0.1f, 0.1f, {1.0f, 0.01f, 0.01f}, 10},
        {"interval 0: once per frame", 0.0f, 0.0f, {0.02f, 0.02f, 0.02f, 0.02f, 0.02f}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Journal j;
        auto* caller = w.CreateObject("x").AddComponent<Caller>();
        caller->label = "x";
        caller->journal = &j;
        caller->CallRepeating("A", c.firstDelay, c.interval);
        for (float dt : c.frames) w.Frame(dt);
        EXPECT_EQ(static_cast<int>(j.size()), c.expected);
    }
}

// Fifty steps 0.01 s apart (a fade) end at 0.49 s of game time, whatever the frame rate: at
// the latest in the frame that reaches that time.
TEST_F(SchedulerTest, ARepeatingCallTakesTheSameGameTimeAtAnyFrameRate) {
    for (int fps : {30, 60, 144}) {
        SCOPED_TRACE(fps);
        World w;
        Journal j;
        auto* caller = w.CreateObject("x").AddComponent<Caller>();
        caller->journal = &j;
        caller->CallRepeating("A", 0, 0.01f);
        const float dt = 1.0f / static_cast<float>(fps);
        w.Frame(dt);  // the call was scheduled at the first frame's time
        // Goes back one frame to where the clock stood before it, the point from which the fade is
        // measured.
        const double start = w.time().time - dt;
        while (j.size() < 50 && w.time().time < 5) w.Frame(dt);
        const double took = w.time().time - start;
        // At 30 fps, 14 frames are 0.467 s and 15 are 0.5 s, so the fade takes 0.5 s there, within
        // the allowed 0.49 to 0.523.
        EXPECT_GE(took, 0.49 - 1e-4);
        EXPECT_LT(took, 0.49 + dt + 1e-4);
    }
}

TEST_F(SchedulerTest, ARepeatingOperationCanCancelItsOwnSchedule) {
    auto& x = Add("x");
    int runs = 0;
    x.act = [&runs](Caller& self) {
        // The third run cancels the very schedule that is calling it. Without that, about 20 runs
        // would fit into the two seconds.
        if (++runs == 3) self.CancelCalls("Act");
    };
    x.CallRepeating("Act", 0.1f, 0.1f);
    RunFor(2.0f);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(x.IsCallPending("Act"));
}

TEST_F(SchedulerTest, DelayZeroRunsAtTheNextProcessing) {
    // Scheduled before a frame: runs in that frame.
    auto& x = Add("x");
    x.CallLater("A", 0.0f);
    RunFrames(1);
    EXPECT_EQ(journal, (Journal{"x:A"}));

    // Scheduled by a call while the scheduler runs: waits for the next frame, even at delay 0.
    journal.clear();
    // If B could join the processing that is under way, a call that kept rescheduling itself at
    // delay 0 would never let the frame end.
    x.act = [](Caller& self) { self.CallLater("B", 0.0f); };
    x.CallLater("Act", 0.0f);
    RunFrames(1);
    EXPECT_EQ(journal, (Journal{"x:Act"}));
    RunFrames(1);
    EXPECT_EQ(journal, (Journal{"x:Act", "x:B"}));
}

TEST_F(SchedulerTest, DelayZeroFromAnUpdateRunsInThatSameFrame) {
    class Updater : public Component {
    public:
        Caller* target = nullptr;
        // Passes just if updates come before the scheduler within a frame; in the reverse order, A
        // would have to wait for a second frame.
        void OnUpdate() override {
            if (target && !done) {
                done = true;
                target->CallLater("A", 0.0f);
            }
        }
        bool done = false;
    };
    auto& x = Add("x");
    world.CreateObject("u").AddComponent<Updater>()->target = &x;
    RunFrames(1);
    EXPECT_EQ(journal, (Journal{"x:A"}));
}

TEST_F(SchedulerTest, NothingRunsAtTimeScaleZero) {
    auto& x = Add("x");
    x.CallLater("A", 0.0f);
    x.CallLater("B", 0.1f);
    x.CallRepeating("C", 0.0f, 0.05f);
    // Stops game time, not frames: the 120 frames below still run, but even calls at delay 0 must
    // hold.
    world.time().timeScale = 0;
    RunFrames(120);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(world.time().time, 0.0);
    world.time().timeScale = 1;
    // One frame moves the clock to about 0.017 s. A and the first C were due at 0, while B at 0.1
    // and the next C at 0.05 still wait.
    RunFrames(1);
    EXPECT_EQ(journal, (Journal{"x:A", "x:C"}));
}

TEST_F(SchedulerTest, NothingRunsForADestroyedComponent) {
    struct Case {
        const char* name;
        std::function<void(World&, Caller&)> destroy;
    };
    // Covers direct and indirect ways to die. The parent is attached after the calls were
    // scheduled, and the delayed destroy at 0.05 s still comes before the first due time of 0.1 s.
    const std::vector<Case> cases = {
        {"the component", [](World& w, Caller& c) { w.Destroy(c); }},
        {"its object", [](World& w, Caller& c) { w.Destroy(c.object()); }},
        {"its parent object",
         [](World& w, Caller& c) {
             auto& parent = w.CreateObject("parent");
             c.transform().SetParent(&parent.transform());
             w.Destroy(parent);
         }},
        {"after a delay", [](World& w, Caller& c) { w.Destroy(c, 0.05f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Journal j;
        auto* caller = w.CreateObject("x").AddComponent<Caller>();
        caller->label = "x";
        caller->journal = &j;
        caller->CallLater("A", 0.1f);
        caller->CallRepeating("B", 0.1f, 0.1f);
        c.destroy(w, *caller);
        // One second is enough for A and about ten runs of B to show up if the destroy had not
        // stopped them.
        for (int i = 0; i < 60; ++i) w.Frame(1.0f / 60.0f);
        // The message is built just when the check fails, so front() is not called on an empty
        // journal.
        EXPECT_TRUE(j.empty()) << j.front();
        EXPECT_EQ(w.scheduler().PendingCount(), 0u) << "calls of the dead are dropped";
    }
}

TEST_F(SchedulerTest, ACallDestroyingAnotherComponentStopsItsDueCallsAtOnce) {
    auto& x = Add("x");
    auto& y = Add("y");
    x.act = [&y](Caller& self) { self.world().Destroy(y); };
    x.CallLater("Act", 0.1f);
    // Unlike a cancel, nothing names this call: it has to be dropped because its component is
    // gone.
    y.CallLater("A", 0.2f);  // due in the same processing, after the destroy
    world.Frame(1.0f);
    EXPECT_EQ(journal, (Journal{"x:Act"}));
}

TEST_F(SchedulerTest, AnUnknownOperationNameIsAProgrammingError) {
    auto& x = Add("x");
    // Each use must fail right at the call. A bad name that was accepted now would show up much
    // later, when the call came due.
    const std::vector<std::pair<const char*, std::function<void()>>> uses = {
        {"CallLater", [&] { x.CallLater("Nope", 1); }},
        {"CallRepeating", [&] { x.CallRepeating("Nope", 1, 1); }},
        {"CancelCalls", [&] { x.CancelCalls("Nope"); }},
        {"IsCallPending", [&] { (void)x.IsCallPending("Nope"); }},
        {"Invoke", [&] { x.Invoke("Nope"); }},
    };
    for (const auto& [name, use] : uses) {
        SCOPED_TRACE(name);
        // Written out instead of using EXPECT_THROW because the message is checked too: it must
        // name both the operation and the component type.
        try {
            use();
            ADD_FAILURE() << "no error for an unknown operation";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find("\"Nope\""), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Caller"), std::string::npos) << e.what();
        }
    }
    // A refused call may leave nothing behind in the queue.
    EXPECT_EQ(world.scheduler().PendingCount(), 0u);
}

}  // namespace
}  // namespace pa::test
