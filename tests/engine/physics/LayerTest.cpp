/*
 * Checks that a layer table governs which colliders touch or trigger each other, that overlap
 * queries go by their own mask instead, and that the table can be read from JSON. The fixture
 * hands its table to the physics world before a test body starts, and each scene then assigns
 * layers to objects and steps the world to see the effect. Layer 31 gets special attention because
 * it uses the top bit of a 32-bit mask.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/FieldContext.h"

namespace pa::test {
namespace {

constexpr int Floor = 5, Other = 6, Last = 31;

class LayerTest : public PhysicsFixture {
protected:
    std::vector<std::string> heard;

    LayerTable Layers() const override {
        LayerTable t;
        t.SetName(Floor, "Floor");
        t.SetName(Other, "Other");
        t.SetName(Last, "Last");
        // Switched off from one side only. The contact cases try the pair in both orders, so they
        // also show that the table mirrors the setting.
        t.SetCollide(Last, Floor, false);
        return t;
    }
};

class Ear : public Component {
public:
    // Must be set before the first step that can deliver an entry, since the handler dereferences
    // it without a check.
    std::vector<std::string>* heard = nullptr;
    void OnTriggerEntry(Collider& other) override { heard->push_back(other.object().name); }
};

TEST_F(LayerTest, MatrixDecidesContactsIncludingLayer31) {
    struct Case {
        int bodyLayer, groundLayer;
        bool rests;
    };
    for (const Case& c : {Case{Last, Floor, false}, Case{Last, Other, true}, Case{0, Floor, true},
                          Case{Floor, Last, false}}) {
        SCOPED_TRACE(std::to_string(c.bodyLayer) + " on " + std::to_string(c.groundLayer));
        SceneObject& ground = Ground(c.groundLayer);
        SceneObject& box = Box("box", Vec3(0, 1, 0));
        box.SetLayer(c.bodyLayer);
        Steps(50);
        // A unit box resting on the slab has its centre at 0.5. One that passes through falls for
        // a second from y = 1, to about -4, far below the limit of -1.
        if (c.rests) EXPECT_NEAR(Pos(box).y, 0.5f, 0.05f);
        else EXPECT_LT(Pos(box).y, -1.0f);
        world.Destroy(ground);
        world.Destroy(box);
        Steps(1);
    }
}

TEST_F(LayerTest, LayerChangedDuringPlayTakesEffect) {
    SceneObject& ground = Ground(Other);
    SceneObject& box = Box("box", Vec3(0, 0.5f, 0));
    box.SetLayer(Last);
    Steps(150);  // asleep on the ground
    EXPECT_NEAR(Pos(box).y, 0.5f, 0.05f);
    // Only the ground's layer changes, so the sleeping box has to be woken and its contact dropped
    // for it to fall. Half a second of free fall covers about 1.2, taking it from 0.5 to below
    // zero.
    ground.SetLayer(Floor);
    Steps(25);
    EXPECT_LT(Pos(box).y, 0.0f);
}

TEST_F(LayerTest, MatrixDecidesTriggersAndMasksDecideQueries) {
    SceneObject& zone = StaticBox("zone", Vec3(0, 5, 0), Vec3(6));
    zone.SetLayer(Floor);
    Col(zone).isTrigger = true;
    zone.AddComponent<Ear>()->heard = &heard;
    // One body, two colliders on different layers: the trigger's layer ignores the shield's.
    SceneObject& unit = Box("unit", Vec3(0, 5, 0));
    Body(unit).useGravity = false;
    SceneObject& shield = StaticBox("shield", Vec3(1, 5, 0), Vec3(0.5f), &unit);
    shield.SetLayer(Last);
    SceneObject& stranger = Box("stranger", Vec3(-1, 5, 0));
    Body(stranger).useGravity = false;
    stranger.SetLayer(Last);
    Steps(1);
    // The shield and the stranger are also inside the zone, but both are on Last, which does not
    // meet Floor.
    EXPECT_EQ(heard, std::vector<std::string>{"unit"});

    const Vec3 c(0, 5, 0);
    EXPECT_EQ(Names(physics->OverlapSphere(c, 3, LayerMask::Of(Last))),
              (std::vector<std::string>{"shield", "stranger"}));
    // Every bit but the highest, so layer 31 alone is left out. The zone is found although it is a
    // trigger, and results come in creation order.
    LayerMask allBut31{0x7FFFFFFFu};
    EXPECT_EQ(Names(physics->OverlapSphere(c, 3, allBut31)), (std::vector<std::string>{"zone", "unit"}));
}

TEST_F(LayerTest, GameLayerFileLoadsWithASymmetricMatrix) {
    const LayerTable t = PhysicsWorld::ReadLayerFile(std::string(PA_SOURCE_ASSETS) + "/layers.json");
    for (int a = 0; a < LayerCount; ++a)
        for (int b = 0; b < LayerCount; ++b) EXPECT_EQ(t.Collide(a, b), t.Collide(b, a));
    // Checks both names before the lookup, so a renamed layer is reported by name and not just as
    // a wrong answer.
    auto collide = [&](const char* a, const char* b) {
        EXPECT_GE(t.IndexOf(a), 0) << a;
        EXPECT_GE(t.IndexOf(b), 0) << b;
        return t.Collide(t.IndexOf(a), t.IndexOf(b));
    };
    EXPECT_TRUE(collide("Player", "Ground"));
    EXPECT_TRUE(collide("Enemy", "Player"));
    EXPECT_TRUE(collide("Hitbox", "Enemy"));
    EXPECT_TRUE(collide("Hitbox", "Prop"));
    EXPECT_TRUE(collide("Water", "Enemy"));
    EXPECT_TRUE(collide("Boundary", "Projectile"));
    EXPECT_TRUE(collide("Goal", "Player"));
    EXPECT_FALSE(collide("Projectile", "Projectile")) << "a volley must not collide with itself";
    EXPECT_FALSE(collide("Hitbox", "Hitbox"));
    for (int l = 0; l < LayerCount; ++l) {
        // Unnamed layers are skipped because the helper looks layers up by name.
        if (t.NameOf(l).empty()) continue;
        EXPECT_FALSE(collide("Effect", t.NameOf(l).c_str())) << t.NameOf(l);
    }
}

TEST(LayerFileTest, ProblemsAreReportedWithTheFileName) {
    const std::string missing = "/nonexistent/layers.json";
    try {
        PhysicsWorld::ReadLayerFile(missing);
        FAIL() << "a missing file must throw";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), missing);
    }
    const std::string bad = (std::filesystem::temp_directory_path() / "pa-bad-layers.json").string();
    // The JSON stops inside the array. The temporary stream is destroyed at the end of this
    // statement, which flushes and closes the file before it is read.
    std::ofstream(bad) << "{ \"layers\": [\"Default\", \"Ground\",\n";
    try {
        PhysicsWorld::ReadLayerFile(bad);
        FAIL() << "bad JSON must throw";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), bad);
        EXPECT_NE(std::string(e.what()).find("JSON"), std::string::npos) << e.what();
    }
    std::filesystem::remove(bad);
}

}  // namespace
}  // namespace pa::test
