#include <utility>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace pa::test {
namespace {

// Writes every trigger entry it hears as "listener<-other".
class EntryLog : public Component {
public:
    std::vector<std::string>* log = nullptr;
    std::string label;
    void OnTriggerEntry(Collider& other) override {
        if (log) log->push_back(label + "<-" + other.object().name);
    }
};

// Destroys the object of the first collider that enters.
class Remover : public Component {
public:
    void OnTriggerEntry(Collider& other) override { world().Destroy(other.object()); }
};

class TriggerTest : public PhysicsFixture {
protected:
    std::vector<std::string> log;

    void Listen(SceneObject& o, std::string label) {
        auto* l = o.AddComponent<EntryLog>();
        l->log = &log;
        l->label = std::move(label);
    }
    SceneObject& Trigger(const std::string& name, const Vec3& position, const Vec3& size,
                         SceneObject* parent = nullptr) {
        SceneObject& o = StaticBox(name, position, size, parent);
        Col(o).isTrigger = true;
        Listen(o, name);
        return o;
    }
    // A body that stays where it is put.
    SceneObject& Floating(const std::string& name, const Vec3& position) {
        SceneObject& o = Box(name, position);
        Body(o).useGravity = false;
        return o;
    }
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

using Heard = std::vector<std::string>;

TEST_F(TriggerTest, OpenedOverABodyAlreadyInsideReportsItOnceOnTheNextStep) {
    Ground();
    SceneObject& unit = Box("Unit", Vec3(0, 0.5f, 0));
    Steps(150);  // the unit is asleep by now
    SceneObject& volume = Trigger("Hit", Vec3(0, 0.5f, 0), Vec3(2));
    Col(volume).SetEnabled(false);
    Steps(5);
    EXPECT_EQ(Take(), Heard{});

    Col(volume).SetEnabled(true);
    EXPECT_EQ(Take(), Heard{}) << "reported on the next step, not at once";
    Steps(1);
    EXPECT_EQ(Take(), Heard{"Hit<-Unit"});
    Steps(20);
    EXPECT_EQ(Take(), Heard{}) << "a pair that stays overlapped reports once";

    // Closing and opening again reports it again, even with no step in between.
    Col(volume).SetEnabled(false);
    Col(volume).SetEnabled(true);
    Steps(1);
    EXPECT_EQ(Take(), Heard{"Hit<-Unit"});
    Col(volume).SetEnabled(false);
    Steps(1);
    Col(volume).SetEnabled(true);
    Steps(1);
    EXPECT_EQ(Take(), Heard{"Hit<-Unit"});
    (void)unit;
}

TEST_F(TriggerTest, ReportsOnEntryOnlyAndAgainAfterSeparating) {
    Trigger("Zone", Vec3(0, 5, 0), Vec3(2));
    SceneObject& ball = Floating("Ball", Vec3(-5, 5, 0));
    Body(ball).SetVelocity(Vec3(5, 0, 0));
    Steps(100);  // passes through the zone
    EXPECT_EQ(Take(), Heard{"Zone<-Ball"});
    EXPECT_GT(Pos(ball).x, 1.5f);
    Body(ball).SetVelocity(Vec3(-5, 0, 0));
    Steps(100);
    EXPECT_EQ(Take(), Heard{"Zone<-Ball"});
}

TEST_F(TriggerTest, OnlyTouchingCountsNotBulletsContactMargin) {
    Trigger("Zone", Vec3(0, 5, 0), Vec3(2));
    SceneObject& near = world.CreateObject("Near");
    near.AddComponent<CapsuleCollider>();
    near.AddComponent<RigidBody>()->useGravity = false;
    auto at = [&](float d) { near.transform().SetPosition(Vec3(d, 5, d)); };
    // Beside the zone's edge, a hundredth away: the bounding boxes overlap, the shapes do not.
    at(1.36f);
    Steps(3);
    EXPECT_EQ(Take(), Heard{});
    at(1.33f);
    Steps(1);
    EXPECT_EQ(Take(), Heard{"Zone<-Near"});
    // Drifting out slowly: Bullet keeps the contact point at a small positive distance.
    for (float d : {1.335f, 1.34f, 1.345f, 1.35f}) {
        at(d);
        Steps(1);
    }
    EXPECT_EQ(Take(), Heard{});
    at(1.33f);
    Steps(1);
    EXPECT_EQ(Take(), Heard{"Zone<-Near"}) << "it had separated, so it enters again";
}

TEST_F(TriggerTest, DeliveryOrderFollowsCreationAndReachesEveryComponentOfTheTrigger) {
    SceneObject& second = Trigger("B", Vec3(0, 5, 0), Vec3(4));
    SceneObject& first = Trigger("A", Vec3(0, 5, 0), Vec3(4));
    Listen(first, "A2");
    for (const char* name : {"z", "x", "y"}) Floating(name, Vec3(0, 5, 0));
    Steps(1);
    // Triggers and bodies in the order they were made, each trigger's components in order.
    // The two static triggers do not see each other: nothing carries either.
    EXPECT_EQ(Take(), (Heard{"B<-z", "B<-x", "B<-y", "A<-z", "A2<-z", "A<-x", "A2<-x", "A<-y", "A2<-y"}));
    (void)second;
}

TEST_F(TriggerTest, EachColliderOfACompoundBodyEntersOnItsOwn) {
    SceneObject& unit = Floating("Unit", Vec3(-5, 5, 0));
    StaticBox("Shield", Vec3(-4, 5, 0), Vec3(0.5f), &unit);
    StaticBox("Back", Vec3(-6, 5, 0), Vec3(0.5f), &unit);
    Trigger("Hit", Vec3(0, 5, 0), Vec3(1));
    Body(unit).SetVelocity(Vec3(5, 0, 0));
    Steps(100);  // the shield goes in first, the back last
    EXPECT_EQ(Take(), (Heard{"Hit<-Shield", "Hit<-Unit", "Hit<-Back"}));
}

TEST_F(TriggerTest, TwoTriggersMeetingBothHear) {
    Trigger("Goal", Vec3(0, 5, 0), Vec3(2));
    SceneObject& carrier = Floating("Carrier", Vec3(-5, 5, 0));
    Col(carrier).SetEnabled(false);  // only the trigger it carries takes part
    Trigger("Sensor", Vec3(-5, 5, 0), Vec3(1), &carrier);
    Body(carrier).SetVelocity(Vec3(5, 0, 0));
    Steps(50);
    EXPECT_EQ(Take(), (Heard{"Goal<-Sensor", "Sensor<-Goal"}));
}

TEST_F(TriggerTest, OnlyTheTriggerSideHearsAndOwnBodyIsNotReported) {
    SceneObject& unit = Floating("Unit", Vec3(0, 5, 0));
    Listen(unit, "Unit");
    // The unit's own hit volume, around its own box, moves with it.
    SceneObject& hitter = Trigger("Hitter", Vec3(0, 5, 0.5f), Vec3(1.5f), &unit);
    EXPECT_EQ(Col(hitter).attachedRigidBody(), &Body(unit));
    StaticBox("Crate", Vec3(0, 5, 6));
    Steps(5);
    EXPECT_EQ(Take(), Heard{});
    Body(unit).SetVelocity(Vec3(0, 0, 5));
    Steps(50);
    EXPECT_EQ(Take(), Heard{"Hitter<-Crate"}) << "the crate hears nothing; the unit's box is not news";
}

TEST_F(TriggerTest, StaticTriggerIgnoresStaticScenery) {
    Trigger("Zone", Vec3(0, 0, 0), Vec3(4));
    StaticBox("Rock", Vec3(0, 0, 0));
    SceneObject& mover = Box("Mover", Vec3(0, 0, 0));
    Body(mover).isKinematic = true;
    Steps(2);
    EXPECT_EQ(Take(), Heard{"Zone<-Mover"}) << "a kinematic body moves, so it is seen";
}

TEST_F(TriggerTest, DisabledCollidersAreNeverReported) {
    Trigger("Zone", Vec3(0, 5, 0), Vec3(4));
    SceneObject& ghost = Floating("Ghost", Vec3(0, 5, 0));
    Col(ghost).SetEnabled(false);
    Steps(5);
    EXPECT_EQ(Take(), Heard{});
    Col(ghost).SetEnabled(true);
    Steps(1);
    EXPECT_EQ(Take(), Heard{"Zone<-Ghost"});
}

TEST_F(TriggerTest, HandlerDestroyingWhatEnteredStopsFurtherDeliveryOfIt) {
    SceneObject& boundary = Trigger("Boundary", Vec3(0, 5, 0), Vec3(4));
    boundary.AddComponent<Remover>();
    Listen(boundary, "After");
    Ref<SceneObject> a(Floating("a", Vec3(0, 5, 0)));
    Ref<SceneObject> b(Floating("b", Vec3(0, 5, 0)));
    Steps(1);
    // EntryLog ("Boundary") hears first, the Remover then destroys, "After" is skipped.
    EXPECT_EQ(Take(), (Heard{"Boundary<-a", "Boundary<-b"}));
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    Steps(2);
    EXPECT_EQ(Take(), Heard{});
}

TEST_F(TriggerTest, TimeScaleZeroRunsNoStepAndDeliversNothing) {
    Trigger("Zone", Vec3(0, 5, 0), Vec3(4));
    world.time().timeScale = 0;
    SceneObject& ball = Box("Ball", Vec3(0, 5, 0));
    RunFrames(30);
    EXPECT_EQ(Take(), Heard{});
    EXPECT_EQ(Pos(ball), Vec3(0, 5, 0));
    world.time().timeScale = 1;
    RunFrames(2);
    EXPECT_EQ(Take(), Heard{"Zone<-Ball"});
}

}  // namespace
}  // namespace pa::test
