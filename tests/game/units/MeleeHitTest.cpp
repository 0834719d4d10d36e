/*
 * Plays out melee attacks in a small arena and checks what they do to things inside the attacker's
 * hit volume: the push, the loss of durability and the hit effect. An arena test builds its units
 * and props, runs a frame so that start-ups are done, starts an attack through the controller or
 * directly on the hitter, lets time pass and then reads the results. Attack IDs matter throughout,
 * since a receptor that already holds an ID takes no second damage from it. The last test needs no
 * arena and asks the hierarchy filter directly.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CombatArena.h"
#include "engine/render/ParticleSystem.h"
#include "game/units/HitEffect.h"
#include "game/units/IsTargetNotParent.h"

namespace pa::test {
namespace {

using namespace pa::game;

// Looks at direct children only. A second effect is recorded as a failure without ending the
// search, so the last one found is returned; with none the result is null.
HitEffect* OnlyEffectUnder(const SceneObject& root) {
    HitEffect* found = nullptr;
    for (SceneObject* c : root.children())
        if (auto* e = c->GetComponent<HitEffect>()) {
            EXPECT_EQ(found, nullptr) << "more than one hit effect";
            found = e;
        }
    return found;
}

// An attacker at the origin facing +Z and a heavy target standing inside its hit volume, with a
// second collider (a shield on a child without a body of its own) inside the volume as well.
TEST(MeleeHit, OneAttackEndToEnd) {
    CombatArena a;
    UnitRig attacker = a.MakeUnit("A", Vec3(0));
    attacker.hitter->hitEffect = CombatArena::EffectTemplate(1);
    UnitOptions heavy;
    heavy.mass = 10;
    // Chosen so that the second blow kills: the first takes 10 and leaves 15, the second takes 20
    // and leaves -5.
    heavy.maxDurability = 25;
    UnitRig target = a.MakeUnit("B", Vec3(0, 0, 1.5f), 180, heavy);
    // A blow on the shield reaches the target's body and receptor, so one attack touches the same
    // unit twice. The half turn puts its local z of 0.6 at world z 1.5 - 0.6 = 0.9.
    SceneObject& shield = a.world.CreateObject("Shield", target.root);
    shield.SetLayer(UnitLayer);
    shield.transform().SetLocalPosition(Vec3(0, 1, 0.6f));  // B faces -Z: this is in front of it
    auto* shieldCol = shield.AddComponent<BoxCollider>();
    shieldCol->size = Vec3(0.4f);
    a.RunFrames(1);  // start-ups: the receptors reset their events

    std::vector<std::string> events;
    // Listeners go in after the first frame, as the reset at start-up would drop earlier ones.
    target.receptor->damagedEvent.AddListener([&] { events.push_back("damaged"); });
    target.receptor->deadEvent.AddListener([&] { events.push_back("dead"); });

    const double t0 = a.now();
    ASSERT_TRUE(attacker.controller->Attack());
    EXPECT_EQ(attacker.anim->TriggerCount("attack"), 1);
    // A refused attack must not replay the animation either, hence the second look at the trigger
    // count.
    EXPECT_FALSE(attacker.controller->Attack()) << "cooling down";
    EXPECT_EQ(attacker.anim->TriggerCount("attack"), 1);
    EXPECT_FALSE(attacker.hitVolume->enabled());

    // Stops at the first event, so that velocity and effect are read before the rest of the window
    // is played.
    ASSERT_TRUE(a.RunUntil([&] { return !events.empty(); }, 1));
    EXPECT_GE(a.now() - t0, 0.05 - 1e-4) << "the window opens 0.05 s after the attack";
    EXPECT_FLOAT_EQ(target.receptor->durability, 15);
    // Pushed once per collider, each push replacing the last: away from the attacker towards
    // the struck collider's object, a quarter as much upwards, scaled by the mass.
    auto pushTowards = [](const Vec3& struck) {
        // The attacker stands at the origin, so the struck position is itself the direction. The
        // shield at (0, 1, 0.9) gives d.z of about 0.67 and a push of (0, 0.25, 0.67); the root at
        // (0, 0, 1.5) gives (0, 0.25, 1).
        Vec3 d = glm::normalize(struck);
        return (Vec3(d.x, 0, d.z) * 10.0f + axis::Up * 2.5f) / 10.0f;
    };
    const Vec3 v = target.body->velocity();
    const float fromCapsule = glm::length(v - pushTowards(target.root->transform().position()));
    const float fromShield = glm::length(v - pushTowards(shield.transform().position()));
    // The order in which the two colliders are struck is left open, so a match with either push
    // will do.
    EXPECT_LT(std::min(fromCapsule, fromShield), 1e-4f) << v.x << " " << v.y << " " << v.z;
    // The attacker's own capsule is inside the volume too and is left alone.
    EXPECT_NEAR(glm::length(attacker.body->velocity()), 0, 1e-5);

    HitEffect* effect = OnlyEffectUnder(*attacker.root);
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->par->startSize, 5);
    const Vec3 hitterPos = attacker.hitter->transform().position();
    const Vec3 at = effect->transform().position();
    const bool onACollider = glm::length(at - target.capsule->ClosestPointOnBounds(hitterPos)) < 1e-3f ||
                             glm::length(at - shieldCol->ClosestPointOnBounds(hitterPos)) < 1e-3f;
    EXPECT_TRUE(onACollider) << "the effect sits where the blow landed";
    // The Ref can still be asked later whether the object exists; the raw effect pointer cannot
    // once the object is destroyed.
    Ref<SceneObject> effectObject(effect->object());

    // The rest of the window: both colliders touched, damaged once per ID.
    a.RunFor(0.35f);
    EXPECT_EQ(events, std::vector<std::string>{"damaged"});
    // Cooled down: a new activation, a new ID, and this time the blow kills.
    attacker.stats->damage = 20;
    ASSERT_TRUE(attacker.controller->Attack());
    ASSERT_TRUE(a.RunUntil([&] { return target.receptor->isDead; }, 1));
    const double tDeath = a.now();
    // The killing blow raises damaged before dead.
    EXPECT_EQ(events, (std::vector<std::string>{"damaged", "damaged", "dead"}));
    // Durability is not clamped at 0: 15 - 20 = -5.
    EXPECT_FLOAT_EQ(target.receptor->durability, -5);
    EXPECT_TRUE(target.stats->isDead);
    EXPECT_TRUE(target.anim->GetBool("is dead"));
    EXPECT_TRUE(effectObject);

    // Colliders go at half the fade-out time, the unit at its end.
    Ref<Collider> capsule(target.capsule), shieldRef(shieldCol), volume(target.hitVolume);
    Ref<SceneObject> body(*target.root);
    // Runs to two frames before tDeath + 2.5 s; the three frames that follow the checks then cross
    // that moment. Bracketing it shows that the colliders go neither early nor late, without
    // relying on the exact frame. The end of the fade-out at 5 s is bracketed the same way.
    a.RunFor(static_cast<float>(tDeath + 2.5 - a.now()) - 2 * CombatArena::FrameDt);
    EXPECT_TRUE(capsule && shieldRef && volume);
    EXPECT_FALSE(effectObject) << "an effect lives 1 s from its start-up";
    a.RunFor(3 * CombatArena::FrameDt);
    EXPECT_FALSE(capsule || shieldRef || volume);
    EXPECT_TRUE(body);
    a.RunFor(static_cast<float>(tDeath + 5 - a.now()) - 2 * CombatArena::FrameDt);
    EXPECT_TRUE(body);
    a.RunFor(3 * CombatArena::FrameDt);
    EXPECT_FALSE(body);
}

// One arrangement and its expected outcome. Push and damage are separate flags because they depend
// on different things: a body for the push, a receptor and a fresh attack ID as well for the
// damage.
struct FilterCase {
    const char* name;
    // Builds the struck thing inside the attacker's volume; returns the body that a push would
    // move (or none) and the receptor that damage would reach (or none).
    std::function<std::pair<RigidBody*, DamageReceptor*>(CombatArena&, UnitRig& attacker)> build;
    bool pushed;
    bool damaged;
};

TEST(MeleeHit, FiltersDecideWhatIsPushedAndDamaged) {
    const Vec3 inside(0, 1, 1.5f);
    std::vector<FilterCase> cases = {
        {"a prop with a body but no receptor is pushed only",
         [&](CombatArena& a, UnitRig&) {
             SceneObject& p = a.MakeProp("Crate", inside, PropLayer, 2, false);
             return std::pair{p.GetComponent<RigidBody>(), (DamageReceptor*)nullptr};
         },
         true, false},
        {"a layer outside the target layers is ignored",
         [&](CombatArena& a, UnitRig&) {
             SceneObject& p = a.MakeProp("Bystander", inside, BystanderLayer, 2, true);
             return std::pair{p.GetComponent<RigidBody>(), p.GetComponent<DamageReceptor>()};
         },
         false, false},
        {"a collider without any body above it is ignored",
         [&](CombatArena& a, UnitRig&) {
             SceneObject& p = a.world.CreateObject("Statue");
             p.SetLayer(PropLayer);
             p.transform().SetPosition(inside);
             p.AddComponent<BoxCollider>()->size = Vec3(0.5f);
             // The receptor is there to show that it is not enough: without a body the blow does
             // not damage it.
             return std::pair{(RigidBody*)nullptr, p.AddComponent<DamageReceptor>()};
         },
         false, false},
        {"a collider on a child reaches the body and receptor above it",
         [&](CombatArena& a, UnitRig&) {
             // The cart stands 3 further along Z and its wheel is set back to the inside position,
             // so it is the wheel that gets struck.
             SceneObject& p = a.MakeProp("Cart", inside + Vec3(0, 0, 3), PropLayer, 2, true);
             SceneObject& wheel = a.world.CreateObject("Wheel", &p);
             wheel.SetLayer(PropLayer);
             wheel.transform().SetPosition(inside);
             wheel.AddComponent<BoxCollider>()->size = Vec3(0.4f);
             return std::pair{p.GetComponent<RigidBody>(), p.GetComponent<DamageReceptor>()};
         },
         true, true},
        {"the attacker's own hierarchy is never hit",
         [&](CombatArena& a, UnitRig& attacker) {
             SceneObject& p = a.MakeProp("Pet", inside, PropLayer, 2, true);
             // The pet has a body, a receptor and a target layer, so only its place under the
             // attacker can spare it.
             p.transform().SetParent(&attacker.root->transform());
             return std::pair{p.GetComponent<RigidBody>(), p.GetComponent<DamageReceptor>()};
         },
         false, false},
        {"a unit mounted under the attacker has its own controller and is hit",
         [&](CombatArena& a, UnitRig& attacker) {
             // Lowered by 1 because a unit is placed by its root on the ground, as the target at
             // (0, 0, 1.5) is in the first test.
             UnitRig rider = a.MakeUnit("Rider", inside - Vec3(0, 1, 0));
             rider.root->transform().SetParent(&attacker.root->transform());
             return std::pair{rider.body, rider.receptor};
         },
         true, true},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new arena per case keeps velocities and effects of one case out of the next.
        CombatArena a;
        UnitRig attacker = a.MakeUnit("A", Vec3(0));
        attacker.hitter->hitEffect = CombatArena::EffectTemplate();
        auto [body, receptor] = c.build(a, attacker);
        // Comes after the build so that the case's own components have started before the blow.
        a.RunFrames(1);
        ASSERT_TRUE(attacker.controller->Attack());
        a.RunFor(0.2f);
        if (body) {
            EXPECT_EQ(glm::length(body->velocity()) > 0.1f, c.pushed);
        } else {
            EXPECT_FALSE(c.pushed);
        }
        if (receptor) {
            EXPECT_EQ(receptor->durability < receptor->maxDurability, c.damaged);
        }
        // The effect goes with damage, not with the push: the crate is moved and yet leaves no
        // effect.
        EXPECT_EQ(CountChildrenWith<HitEffect>(*attacker.root), c.damaged ? 1 : 0);
    }
}

// The upward part is a fixed quarter of the push and ignores d.y. Here d.z is 1.5 / 1.803 = 0.832,
// so v.z is 8.32; renormalising the flattened direction would give 10.
TEST(MeleeHit, PushUsesTheHorizontalPartOfTheDirectionWithoutRenormalising) {
    CombatArena a;
    UnitRig attacker = a.MakeUnit("A", Vec3(0));
    // Higher than the attacker's origin: d = (0, 1, 1.5) / |(0, 1, 1.5)|.
    SceneObject& crate = a.MakeProp("Crate", Vec3(0, 1, 1.5f), PropLayer, 1, false);
    a.RunFrames(1);
    attacker.controller->Attack();
    a.RunFor(0.1f);
    const Vec3 d = glm::normalize(Vec3(0, 1, 1.5f));
    const Vec3 v = crate.GetComponent<RigidBody>()->velocity();
    EXPECT_NEAR(v.x, 0, 1e-4);
    EXPECT_NEAR(v.y, 10 * 0.25f, 1e-4);
    EXPECT_NEAR(v.z, 10 * d.z, 1e-4);
}

// The first call would open the window at 0.5 s and close it at 0.75 s. The second, made at 0.1 s,
// must replace both moments with 0.6 s and 0.85 s, along with the damage and the ID.
TEST(MeleeHit, ReactivatingBeforeTheWindowOpensKeepsOnlyTheLaterSchedule) {
    CombatArena a;
    UnitRig attacker = a.MakeUnit("A", Vec3(0));
    UnitRig target = a.MakeUnit("B", Vec3(0, 0, 1.5f), 180);
    a.RunFrames(1);
    const double t0 = a.now();
    attacker.hitter->Activate(10, 1, 0.5f, 0.25f);
    const float firstID = attacker.hitter->AttackID();
    a.RunFor(0.1f);
    attacker.hitter->Activate(30, 1, 0.5f, 0.25f);
    const float secondID = attacker.hitter->AttackID();
    EXPECT_NE(firstID, secondID);
    ASSERT_TRUE(a.RunUntil([&] { return attacker.hitVolume->enabled(); }, 2));
    EXPECT_NEAR(a.now() - t0, 0.6, CombatArena::FrameDt + 1e-4);
    a.RunFor(0.1f);
    // 100 - 30: had the first activation's 10 landed as well, 60 would be left.
    EXPECT_FLOAT_EQ(target.receptor->durability, 70);
    // The target still holds the second ID, never the first.
    EXPECT_EQ(target.receptor->AttackIDs(), std::vector<float>{secondID});
    ASSERT_TRUE(a.RunUntil([&] { return !attacker.hitVolume->enabled(); }, 1));
    EXPECT_NEAR(a.now() - t0, 0.85, CombatArena::FrameDt + 1e-4);
}

TEST(MeleeHit, AHeldAttackIdPushesButNeitherDamagesNorSpawnsAnEffect) {
    CombatArena a;
    UnitRig attacker = a.MakeUnit("A", Vec3(0));
    attacker.hitter->hitEffect = CombatArena::EffectTemplate();
    UnitRig target = a.MakeUnit("B", Vec3(0, 0, 1.5f), 180);
    a.RunFrames(1);
    attacker.controller->Attack();
    // Must come between the attack, which sets the ID, and the opening of the window. The receptor
    // then holds the ID when the blow lands, and only this 1 point is lost.
    ASSERT_TRUE(target.receptor->TakeDamage(1, attacker.hitter->AttackID()));
    a.RunFor(0.1f);
    EXPECT_FLOAT_EQ(target.receptor->durability, 99);
    // The push does not ask about the ID. The target is straight ahead, so the whole 10 goes along
    // Z.
    EXPECT_NEAR(target.body->velocity().z, 10, 1e-4);
    EXPECT_EQ(CountChildrenWith<HitEffect>(*attacker.root), 0);
}

// The chain is Unit, Arm, Rider, Saddle, with Rock apart. A target counts as foreign unless the
// first controller met on the way up is the given one.
TEST(IsTargetNotParent, FindsTheNearestControllerAtOrAboveTheTarget) {
    World world;
    SceneObject& unit = world.CreateObject("Unit");
    auto* controller = unit.AddComponent<UnitController>();
    SceneObject& arm = world.CreateObject("Arm", &unit);
    SceneObject& rider = world.CreateObject("Rider", &arm);
    auto* riderController = rider.AddComponent<UnitController>();
    SceneObject& saddle = world.CreateObject("Saddle", &rider);
    SceneObject& rock = world.CreateObject("Rock");

    EXPECT_FALSE(game::IsTargetNotParent(unit, controller));
    EXPECT_FALSE(game::IsTargetNotParent(arm, controller));
    // The search stops at the rider's controller and does not go on to the unit's.
    EXPECT_TRUE(game::IsTargetNotParent(saddle, controller));
    EXPECT_FALSE(game::IsTargetNotParent(saddle, riderController));
    EXPECT_TRUE(game::IsTargetNotParent(rock, controller));
    // No controller is found and none is given, yet the answer is true, so comparing the two
    // pointers alone would not do.
    EXPECT_TRUE(game::IsTargetNotParent(rock, nullptr));
}

}  // namespace
}  // namespace pa::test
