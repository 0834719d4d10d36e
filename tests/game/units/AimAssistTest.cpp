// A blow that turns to its mark: what an attack turns the hero to, and what it leaves alone.

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "game/props/Breakable.h"
#include "game/units/AimAssist.h"
#include "game/units/CombatArena.h"

namespace pa::test {
namespace {

using game::AimAssist;
using game::Breakable;

float Yaw(const SceneObject& o) {
    const Vec3 f = o.transform().forward();
    return std::atan2(f.x, f.z) * 57.2957795f;
}

Vec3 At(float yawDegrees, float distance) {
    const float r = yawDegrees / 57.2957795f;
    return Vec3(std::sin(r) * distance, 0, std::cos(r) * distance);
}

// A hero at the origin facing +Z with an aim assist of 2 m and 45 degrees.
struct AimArena : CombatArena {
    UnitRig hero = MakeUnit("Hero", Vec3(0));
    AimAssist* assist = hero.root->AddComponent<AimAssist>();

    AimArena() {
        assist->unit = Ref<game::UnitController>(hero.controller);
        assist->reach = 2;
        assist->maxAngle = 45;
        hero.controller->aimAssist = Ref<AimAssist>(assist);
    }

    SceneObject& Foe(const std::string& name, float yaw, float distance) { return *MakeUnit(name, At(yaw, distance)).root; }
    SceneObject& Crate(const std::string& name, float yaw, float distance) {
        SceneObject& c = MakeProp(name, At(yaw, distance), PropLayer, 1, true);
        c.AddComponent<Breakable>();
        return c;
    }
};

TEST(AimAssist, AnAttackTurnsToTheFoeOrPropInReachMostNearlyAhead) {
    enum Kind { Foe, Crate, DeadFoe };
    struct Thing {
        Kind kind;
        float yaw;
        float distance;  // centre to centre; a foe's body is 0.5 m round, a crate 0.4 m
    };
    struct Case {
        std::string name;
        std::vector<Thing> things;
        int aimed;  // index into things, -1: none
        float facing;  // the hero's yaw once the turn is over
    };
    const std::vector<Case> cases = {
        {"nothing near", {}, -1, 0},
        {"a foe within reach and angle", {{Foe, 30, 2}}, 0, 30},
        {"a foe on the left", {{Foe, -40, 2.2f}}, 0, -40},
        {"a foe wider than the angle", {{Foe, 60, 2}}, -1, 0},
        {"a foe beyond reach", {{Foe, 20, 2.8f}}, -1, 0},
        {"a dead foe", {{DeadFoe, 20, 2}}, -1, 0},
        {"a crate alone", {{Crate, -25, 1.6f}}, 0, -25},
        {"a crate nearly ahead and a foe wider: the foe", {{Crate, 5, 1.5f}, {Foe, 35, 2}}, 1, 35},
        {"the same, the foe met first", {{Foe, 35, 2}, {Crate, 5, 1.5f}}, 0, 35},
        {"two foes: the one most nearly ahead", {{Foe, 40, 1.8f}, {Foe, -15, 2.3f}}, 1, -15},
        {"a foe within 2 degrees: no turn", {{Foe, 1, 2}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AimArena a;
        std::vector<SceneObject*> made;
        for (size_t i = 0; i < c.things.size(); ++i) {
            const Thing& t = c.things[i];
            const std::string name = "Thing" + std::to_string(i);
            if (t.kind == Crate) {
                made.push_back(&a.Crate(name, t.yaw, t.distance));
            } else {
                made.push_back(&a.Foe(name, t.yaw, t.distance));
                if (t.kind == DeadFoe) made.back()->GetComponent<game::UnitStats>()->isDead = true;
            }
        }
        a.RunFrames(1);
        ASSERT_TRUE(a.hero.controller->Attack());
        EXPECT_EQ(a.assist->Aimed(), c.aimed < 0 ? nullptr : made[static_cast<size_t>(c.aimed)]);
        // The turn is spread over a few frames and done when the hit volume opens.
        a.RunFor(0.06f);
        EXPECT_NEAR(Yaw(*a.hero.root), c.facing, 0.5f);
    }
}

TEST(AimAssist, StaysOffByDefaultAndWhenTheAttackIsRefused) {
    {
        AimArena a;
        a.assist->reach = 0;  // as a new component has it
        a.Foe("Foe", 30, 2);
        a.RunFrames(1);
        ASSERT_TRUE(a.hero.controller->Attack());
        a.RunFor(0.1f);
        EXPECT_NEAR(Yaw(*a.hero.root), 0, 0.01f);
        EXPECT_EQ(a.assist->Aimed(), nullptr);
    }
    {
        AimArena a;
        a.Foe("Foe", 30, 2);
        a.RunFrames(1);
        a.hero.stats->attackReady = false;
        EXPECT_FALSE(a.hero.controller->Attack());
        a.RunFor(0.1f);
        EXPECT_NEAR(Yaw(*a.hero.root), 0, 0.01f);
    }
}

TEST(AimAssist, ATargetJustShortOfTheBlowDrawsTheHeroAStepOn) {
    for (const float distance : {2.4f, 1.4f}) {
        SCOPED_TRACE(distance);
        AimArena a;
        a.assist->lungeSpeed = 3;
        a.Foe("Foe", 0, distance);
        a.RunFrames(1);
        ASSERT_TRUE(a.hero.controller->Attack());
        const float along = glm::dot(a.hero.body->velocity(), Vec3(0, 0, 1));
        // 1.9 m to its surface is beyond the 1.1 m the step starts from; 0.9 m is not.
        if (distance > 2) EXPECT_NEAR(along, 3, 0.01f);
        else EXPECT_NEAR(along, 0, 0.01f);
    }
}

}  // namespace
}  // namespace pa::test
