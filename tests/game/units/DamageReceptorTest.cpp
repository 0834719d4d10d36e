/*
 * Drives a DamageReceptor through simulated frames in a CombatArena and compares its durability,
 * events, attack IDs and shake offsets with exact expectations. Hits go in through TakeDamage,
 * which answers whether the blow was accepted; later effects such as forgetting IDs, shaking and
 * breaking apart appear only as the arena's clock advances. Start-up takes place in the first
 * frame and resets part of the receptor, so the order of adding components, running that frame and
 * adding listeners matters throughout. Timed checks leave a frame or two of slack around each
 * deadline.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CombatArena.h"
#include "game/props/Breakable.h"

namespace pa::test {
namespace {

using namespace pa::game;

// One receptor whose three events are logged as words in a single list, so a test can check their
// order as well as their number. The listeners capture this, so a scene must stay where it was
// built and not be copied or moved.
struct ReceptorScene {
    CombatArena arena;
    SceneObject* object = nullptr;
    DamageReceptor* receptor = nullptr;
    std::vector<std::string> events;

    explicit ReceptorScene(const Vec3& at = Vec3(3, 1, 2)) {
        object = &arena.world.CreateObject("Barrel");
        object->transform().SetPosition(at);
        receptor = object->AddComponent<DamageReceptor>();
        // Start-up has to be over before the listeners go on: it drops the ones on damagedEvent
        // and deadEvent, and the log would then miss those words.
        arena.RunFrames(1);
        receptor->damagedEvent.AddListener([this] { events.push_back("damaged"); });
        receptor->deadEvent.AddListener([this] { events.push_back("dead"); });
        receptor->healEvent.AddListener([this] { events.push_back("heal"); });
    }
};

TEST(DamageReceptor, AcceptsEachAttackIdOnceAndForgetsTheOldestEveryTwoSeconds) {
    ReceptorScene s;
    DamageReceptor& r = *s.receptor;
    EXPECT_TRUE(r.TakeDamage(10, 1));
    EXPECT_FALSE(r.TakeDamage(10, 1)) << "the same ID twice";
    EXPECT_TRUE(r.TakeDamage(10, 2)) << "another ID in the same frame";
    EXPECT_TRUE(r.TakeDamage(10, 999999));
    // Three of the four blows counted: 100 - 3 * 10 = 70. The refused one took nothing and raised
    // no event.
    EXPECT_FLOAT_EQ(r.durability, 70);
    EXPECT_EQ(s.events, (std::vector<std::string>{"damaged", "damaged", "damaged"}));
    EXPECT_EQ(r.AttackIDs(), (std::vector<float>{1, 2, 999999}));

    // The repeating call ran at the start-up and runs every 2 s from then on.
    s.arena.RunFor(2 - 2 * CombatArena::FrameDt);
    EXPECT_EQ(r.AttackIDs().size(), 3u);
    EXPECT_FALSE(r.TakeDamage(10, 1));
    // Crosses the 2 s mark by about one frame, so exactly one ID goes, the one at the front of the
    // list.
    s.arena.RunFor(2 * CombatArena::FrameDt);
    EXPECT_EQ(r.AttackIDs(), (std::vector<float>{2, 999999}));
    EXPECT_TRUE(r.TakeDamage(10, 1)) << "forgotten, so taken again";
    // Two more ticks. The list was {2, 999999, 1}, since a retaken ID joins at the back, so 2 and
    // 999999 leave and 1 stays.
    s.arena.RunFor(4);
    EXPECT_EQ(r.AttackIDs(), (std::vector<float>{1}));
    s.arena.RunFor(2);
    EXPECT_TRUE(r.AttackIDs().empty());
}

TEST(DamageReceptor, DiesAtZeroAndKeepsTakingHitsAfterwards) {
    ReceptorScene s;
    DamageReceptor& r = *s.receptor;
    EXPECT_TRUE(r.TakeDamage(60, 1));
    EXPECT_FALSE(r.isDead);
    EXPECT_TRUE(r.TakeDamage(40, 2)) << "damage equal to what is left kills";
    EXPECT_TRUE(r.isDead);
    EXPECT_FLOAT_EQ(r.durability, 0);
    EXPECT_TRUE(r.TakeDamage(5, 3));
    // Durability has no floor at zero: a dead receptor still accepts the hit and goes from 0 to
    // -5.
    EXPECT_FLOAT_EQ(r.durability, -5);
    r.Heal(500);
    EXPECT_FLOAT_EQ(r.durability, 100);
    EXPECT_TRUE(r.isDead) << "healing never brings it back";
    // On the killing blow "damaged" comes before "dead", and the hit taken after death adds no
    // second "dead".
    EXPECT_EQ(s.events, (std::vector<std::string>{"damaged", "damaged", "dead", "damaged", "heal"}));
}

TEST(DamageReceptor, HealIsCappedAtTheMaximum) {
    ReceptorScene s;
    DamageReceptor& r = *s.receptor;
    r.TakeDamage(30, 1);
    r.Heal(10);
    EXPECT_FLOAT_EQ(r.durability, 80);
    r.Heal(25);
    // 80 + 25 would be 105, so the cap cuts it to 100. The event still fires for a heal that is
    // partly cut off, hence two heals below.
    EXPECT_FLOAT_EQ(r.durability, 100);
    EXPECT_EQ(std::count(s.events.begin(), s.events.end(), "heal"), 2);
}

TEST(DamageReceptor, StartUpDropsListenersOfDeathAndDamageButKeepsHealOnes) {
    CombatArena a;
    SceneObject& o = a.world.CreateObject("Crate");
    auto* r = o.AddComponent<DamageReceptor>();
    // Set before start-up, which copies the maximum into durability: the 3 below is overwritten by
    // 20.
    r->maxDurability = 20;
    r->durability = 3;
    int early = 0, heals = 0;
    r->damagedEvent.AddListener([&] { ++early; });
    r->deadEvent.AddListener([&] { ++early; });
    r->healEvent.AddListener([&] { ++heals; });
    a.RunFrames(1);
    EXPECT_FLOAT_EQ(r->durability, 20);
    // 25 against 20 both hurts and kills, so either early listener would have been called had it
    // survived start-up.
    r->TakeDamage(25, 1);
    r->Heal(1);
    EXPECT_EQ(early, 0);
    EXPECT_EQ(heals, 1);
}

TEST(DamageReceptor, ShakesWithinTheAmplitudeAndReturnsToRest) {
    // The bound is the largest offset allowed on one axis. It follows damage / 500 with a ceiling
    // of 5: 10 gives 0.02, 2500 gives 5, and 9000 would give 18 but stays at 5. For overlapping
    // shakes it is that of the strongest hit, 100 / 500 = 0.2, so offsets must not add up.
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> hits;  // (seconds after the first, damage)
        bool isShaking;
        float bound;
    };
    const std::vector<Case> cases = {
        {"damage 10", {{0, 10}}, true, 0.02f},
        {"damage 2500", {{0, 2500}}, true, 5},
        {"damage 9000 is capped", {{0, 9000}}, true, 5},
        {"overlapping shakes", {{0, 100}, {0.05f, 100}, {0.3f, 50}}, true, 0.2f},
        {"no shaking", {{0, 1000}}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 rest(3, 1, 2);
        ReceptorScene s(rest);
        s.receptor->isShaking = c.isShaking;
        // Set after start-up, so both fields need the value. It keeps even the 9000 hit far from
        // killing the object.
        s.receptor->maxDurability = s.receptor->durability = 1e6f;
        const double t0 = s.arena.now();
        size_t next = 0;
        float largest = 0;
        // 1.2 s outlasts the latest shake: the hit at 0.3 s is done about 0.55 s later, near 0.85
        // s.
        while (s.arena.now() < t0 + 1.2) {
            // Delivers the hits that are due before the next frame runs; the small tolerance keeps
            // rounding in the clock from delaying one by a frame. The index serves as attack ID,
            // so no hit is refused as a repeat.
            while (next < c.hits.size() && s.arena.now() >= t0 + c.hits[next].first - 1e-6) {
                s.receptor->TakeDamage(c.hits[next].second, static_cast<float>(next));
                ++next;
            }
            s.arena.RunFrames(1);
            const Vec3 off = s.object->transform().position() - rest;
            largest = std::max({largest, std::abs(off.x), std::abs(off.y), std::abs(off.z)});
        }
        EXPECT_LE(largest, c.bound + 1e-5f);
        if (c.isShaking) {
            EXPECT_GT(largest, 0);
        }
        EXPECT_NEAR(glm::length(s.object->transform().position() - rest), 0, 1e-4);
        // Exact equality on purpose: the stored offset must be reset to zero, while the position
        // above may carry rounding from adding and removing offsets.
        EXPECT_EQ(s.receptor->ShakeOffset(), Vec3(0));
        EXPECT_FALSE(s.receptor->IsCallPending("Shake"));
    }
}

TEST(DamageReceptor, ATenTickShakeShowsNineOffsetsFromATenthOfASecond) {
    ReceptorScene s;
    const Vec3 rest = s.object->transform().position();
    const double t0 = s.arena.now();
    s.receptor->TakeDamage(500, 1);
    std::vector<double> moved;
    Vec3 last = rest;
    while (s.arena.now() < t0 + 1) {
        s.arena.RunFrames(1);
        const Vec3 p = s.object->transform().position();
        // Records the frames in which the object moved, whether to a new offset or back to rest.
        if (p != last) moved.push_back(s.arena.now() - t0);
        last = p;
    }
    // Nine offsets seen, then the tenth tick puts the object back.
    ASSERT_EQ(moved.size(), 10u);
    EXPECT_NEAR(moved.front(), 0.1, CombatArena::FrameDt + 1e-4);
    // Ticks are 0.05 s apart from 0.1 s on, so the tenth falls at 0.1 + 9 * 0.05 = 0.55 s.
    EXPECT_NEAR(moved.back(), 0.55, CombatArena::FrameDt + 1e-4);
    EXPECT_NEAR(glm::length(last - rest), 0, 1e-5);
}

TEST(DamageReceptor, DeathTellsTheUnitAndBreaksTheProp) {
    CombatArena a;
    SceneObject& prop = a.world.CreateObject("Crate");
    prop.SetLayer(PropLayer);
    auto* breakable = prop.AddComponent<Breakable>();
    breakable->partsMass = 3;
    breakable->fadeOutTime = 2;
    SceneObject& lid = a.world.CreateObject("Lid", &prop);
    lid.AddComponent<BoxCollider>()->size = Vec3(1, 0.1f, 1);
    auto* receptor = prop.AddComponent<DamageReceptor>();
    // The link by which death reaches the prop: the receptor's killing blow sets isBroken on this
    // Breakable.
    receptor->objectController = Ref<Breakable>(breakable);
    a.RunFrames(1);

    // These references turn false once their object is destroyed, so they can be tested after the
    // raw pointers have gone stale.
    Ref<SceneObject> crate(prop);
    Ref<BoxCollider> lidCollider(lid.GetComponent<BoxCollider>());
    receptor->TakeDamage(100, 1);
    EXPECT_TRUE(breakable->isBroken);
    // The lid had only a collider; breaking the crate gives it a body of its own, with partsMass
    // as its mass.
    ASSERT_NE(lid.GetComponent<RigidBody>(), nullptr);
    EXPECT_FLOAT_EQ(lid.GetComponent<RigidBody>()->mass, 3);
    a.RunFor(0.5f - CombatArena::FrameDt);
    EXPECT_TRUE(lidCollider) << "a part keeps its collider for at least a quarter of the fade";
    // Now at 1.5 s plus one frame, just past three quarters of the 2 s fade. The last 0.5 s leads
    // just past its end, when the crate itself goes.
    a.RunFor(1.0f + 2 * CombatArena::FrameDt);
    EXPECT_FALSE(lidCollider) << "and loses it by three quarters";
    EXPECT_TRUE(crate);
    a.RunFor(0.5f);
    EXPECT_FALSE(crate);
}

}  // namespace
}  // namespace pa::test
