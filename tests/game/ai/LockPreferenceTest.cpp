// What a player's lock takes when it looks round: the foe beside the hero before the crate, the
// nearest thing the camera shows before the rest, then the nearest.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/ai/AIRig.h"
#include "game/props/Breakable.h"
#include "game/state/UniversalFunction.h"

namespace pa::test {
namespace {

using game::Breakable;
using game::HeroAI;
using game::UniversalFunction;

// A hero at the origin facing +Z whose AI aims only (no chase, no strikes), with a camera behind
// and above it looking the same way, as the level's rig sits.
struct LockArena : CombatArena {
    UnitRig hero = MakeUnit("Hero", Vec3(0), 0, {.layer = EnemyLayer});
    HeroAI* ai = &AddAI(hero, LayerMask::Of(UnitLayer) | LayerMask::Of(PropLayer));

    LockArena() {
        hero.body->SetKinematic(true);
        ai->sight = 24;
        ai->willChase = false;
        ai->willAttack = false;
        ai->preferNearestFoe = true;
        SceneObject& eye = world.CreateObject("Camera");
        eye.transform().SetPositionAndRotation(Vec3(0, 9, -9), EulerDegrees(40, 0, 0));
        eye.AddComponent<Camera>()->fieldOfView = 55;
    }
    SceneObject& Foe(const std::string& name, Vec3 at) {
        UnitRig foe = MakeUnit(name, at);
        foe.body->SetKinematic(true);
        return *foe.root;
    }
    SceneObject& Crate(const std::string& name, Vec3 at) {
        SceneObject& c = MakeProp(name, at, PropLayer, 1, true, true);
        c.AddComponent<Breakable>();
        return c;
    }
};

class LockPreferenceTest : public ::testing::Test {
protected:
    void SetUp() override { UniversalFunction::ResetForTests(); }
    void TearDown() override { UniversalFunction::ResetForTests(); }
};

TEST_F(LockPreferenceTest, TakesANearFoeFirstThenTheNearestInViewThenTheNearest) {
    enum Kind { Foe, Crate };
    struct Thing {
        Kind kind;
        Vec3 at;
    };
    struct Case {
        std::string name;
        std::vector<Thing> things;  // made in this order, so the search meets them so
        int locked;
    };
    const std::vector<Case> cases = {
        {"a barrel nearer than a scout beside the hero", {{Crate, {0, 0, 2}}, {Foe, {2, 0, 4}}}, 1},
        {"a far foe does not take it from the nearer crate", {{Foe, {0, 0, 20}}, {Crate, {1, 0, 5}}}, 1},
        {"the nearer of two crates", {{Crate, {0, 0, 12}}, {Crate, {-2, 0, 7}}}, 1},
        {"the nearer of two foes close by", {{Foe, {3, 0, 3}}, {Foe, {-1, 0, 2}}}, 1},
        {"a crate in view before a nearer one behind the camera", {{Crate, {0, 0, -11}}, {Crate, {2, 0, 10}}}, 1},
        {"a foe beyond the old 12 m sight, as far as the screen shows", {{Foe, {0, 0, 20}}}, 0},
        {"nothing within the lock's reach", {{Foe, {0, 0, 26}}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LockArena a;
        std::vector<SceneObject*> made;
        for (size_t i = 0; i < c.things.size(); ++i) {
            const std::string name = "Thing" + std::to_string(i);
            made.push_back(c.things[i].kind == Foe ? &a.Foe(name, c.things[i].at) : &a.Crate(name, c.things[i].at));
        }
        a.RunFrames(3);
        EXPECT_EQ(a.ai->target.get(), c.locked < 0 ? nullptr : made[static_cast<size_t>(c.locked)]);
    }
}

TEST_F(LockPreferenceTest, AFoeSteppingUpTakesTheLockFromTheCrate) {
    LockArena a;
    SceneObject& crate = a.Crate("Crate", Vec3(0, 0, 3));
    a.RunFrames(3);
    ASSERT_EQ(a.ai->target.get(), &crate);
    SceneObject& scout = a.Foe("Scout", Vec3(0, 0, 14));
    a.RunFor(0.5f);
    EXPECT_EQ(a.ai->target.get(), &crate) << "a foe far off leaves the crate locked";
    scout.transform().SetPosition(Vec3(2, 0, 3));
    a.RunFor(0.3f);
    EXPECT_EQ(a.ai->target.get(), &scout);
}

}  // namespace
}  // namespace pa::test
