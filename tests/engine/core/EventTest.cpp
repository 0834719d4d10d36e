/*
 * Checks which listeners an Event calls, and in what order, when owners die or when the event is
 * changed in the middle of a raise. Listeners are plain code, code tied to a component, or a
 * component's operation found by the name that Describe gives it. They write to the fixture's one
 * journal, so a test compares a whole run with an expected list.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/TypeBuilder.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

using Journal = std::vector<std::string>;

class Listener : public Component {
public:
    Journal* journal = nullptr;
    // Add must have set the journal first: there is no null check here.
    void Hear() { journal->push_back(object().name + ":Hear"); }
    void HearValue(int v) { journal->push_back(object().name + ":" + std::to_string(v)); }
    static void Describe(TypeBuilder<Listener>& t) {
        t.Operation("Hear", &Listener::Hear);
        t.Operation("HearValue", &Listener::HearValue);
    }
};

class EventTest : public WorldFixture {
protected:
    Journal journal;
    Event event;
    Listener& Add(const char* name) {
        auto* l = world.CreateObject(name).AddComponent<Listener>();
        l->journal = &journal;
        return *l;
    }
    // The closure keeps its own copy of the text but points to the fixture.
    std::function<void()> Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }
};

TEST_F(EventTest, ListenersRunInTheOrderAdded) {
    auto& a = Add("a");
    event.AddListener(Note("1"));
    event.AddListener(a, Note("2"));
    event.AddCall(Ref<Component>(a), "Hear");
    event.AddCall(Ref<Component>(a), "HearValue", 7);
    event.AddListener(Note("5"));
    event.Raise();
    // The call operator raises too, hence the same five entries twice.
    event();
    EXPECT_EQ(journal, (Journal{"1", "2", "a:Hear", "a:7", "5", "1", "2", "a:Hear", "a:7", "5"}));
}

TEST_F(EventTest, ListenersOfADestroyedComponentAreSkipped) {
    auto& a = Add("a");
    auto& b = Add("b");
    event.AddListener(a, Note("a-code"));
    event.AddCall(Ref<Component>(a), "Hear");
    event.AddListener(b, Note("b-code"));
    event.AddCall(Ref<Component>(b), "Hear");
    event.AddListener(Note("plain"));
    EXPECT_EQ(event.ListenerCount(), 5u);

    world.Destroy(a);
    // Liveness counts from Destroy: this raise already gives b-code, b:Hear, plain, and the one
    // after both destroys adds just plain.
    event.Raise();  // before the memory is reclaimed
    RunFrames(1);
    world.Destroy(b.object());
    RunFrames(1);
    event.Raise();  // after
    EXPECT_EQ(journal, (Journal{"b-code", "b:Hear", "plain", "plain"}));
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST_F(EventTest, AssigningANewEventIsAReset) {
    event.AddListener(Note("old"));
    event = Event();
    event.AddListener(Note("new"));
    event.Raise();
    EXPECT_EQ(journal, (Journal{"new"}));
}

TEST_F(EventTest, AResetDuringARaiseTakesEffectFromTheNextRaise) {
    event.AddListener([this] {
        journal.push_back("first");
        event = Event();
    });
    event.AddListener(Note("second"));
    event.Raise();
    // The first raise finishes the old list, "second" included; this one finds the new, empty
    // event.
    event.Raise();
    EXPECT_EQ(journal, (Journal{"first", "second"}));
}

TEST_F(EventTest, AListenerAddedDuringARaiseWaitsForTheNextOne) {
    event.AddListener([this] {
        journal.push_back("adder");
        event.AddListener(Note("added"));
    });
    event.Raise();
    EXPECT_EQ(journal, (Journal{"adder"}));
    // "adder" adds again here, but that second "added" has to wait as well.
    event.Raise();
    EXPECT_EQ(journal, (Journal{"adder", "adder", "added"}));
}

TEST_F(EventTest, AListenerMayDestroyALaterOneWithinTheSameRaise) {
    auto& a = Add("a");
    auto& b = Add("b");
    // b is alive when the raise starts, so its owner must be checked just before each call.
    event.AddListener(a, [&] { world.Destroy(b); });
    event.AddCall(Ref<Component>(b), "Hear");
    event.AddListener(b, Note("b-code"));
    event.Raise();
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace pa::test
