/*
 * Measures when skills act and when their hit windows open and close, then checks how skills
 * interact with the cool-down, the unit's movement and its melee attack. The main test drives six
 * skills through one loop: each table row says how to attach the skill, how to tell that it has
 * begun and which collider carries its hit, and gives the expected times. Times count from just
 * before the use and are read only between frames, so no event is known more precisely than one
 * frame.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SkillRigs.h"
#include "game/skills/DashSkill.h"
#include "game/skills/SmashSkill.h"
#include "game/skills/StrikeSkill.h"

namespace pa::test {
namespace {

using namespace pa::game;

// What a skill's use looks like from outside: whatever carries its hit (the unit's own hit
// volume or the first projectile it launched) and the numbers that hit deals.
struct HitCarrier {
    Collider* volume = nullptr;
    float damage = 0, force = 0;
};

// Holds functions instead of objects because each row runs in a fresh arena, and a projectile
// exists only after its launch. The three times are seconds since the use.
struct TimelineCase {
    const char* name;
    std::function<Skill&(CombatArena&, UnitRig&)> add;
    std::function<bool(CombatArena&, UnitRig&)> started;  // the action has begun
    std::function<std::optional<HitCarrier>(CombatArena&, UnitRig&)> carrier;
    double actionAt, openAt, closeAt;
};

// Reads the hitter afresh on every call, so the numbers kept by the caller are those in force at
// that moment.
std::optional<HitCarrier> UnitVolume(CombatArena&, UnitRig& u) {
    return HitCarrier{u.hitVolume, u.hitter->Damage(), u.hitter->Force()};
}

// Yields nothing until a projectile exists, which the caller takes as "no carrier yet". The list
// is in creation order, so a volley is judged by its first rocket.
template <class P>
std::optional<HitCarrier> FirstProjectile(CombatArena& a, UnitRig&) {
    std::vector<P*> all = AllOf<P>(a);
    if (all.empty()) return std::nullopt;
    return HitCarrier{all.front()->trig.get(), all.front()->Damage(), all.front()->Force()};
}

// Matches the signature of TimelineCase::add, so a row can name it directly.
template <class S>
Skill& AddClose(CombatArena&, UnitRig& u) {
    auto* s = u.root->AddComponent<S>();
    u.controller->attachedSkill = Ref<Skill>(s);
    return *s;
}

TEST(SkillTimeline, EachSkillStartsOpensAndClosesOnItsOwnClock) {
    // Every skill gets the same numbers; dash and hook must ignore the two timings.
    const float startTime = 0.5f, windowLength = 0.25f, power = 40, push = 7;
    // Strike and smash open at startTime, 0.5, and close windowLength later, at 0.75. Throw and
    // rocket spend startTime twice: launch at 0.5, trigger open at 1.0, closed at 1.25.
    std::vector<TimelineCase> cases = {
        {"dash", AddClose<DashSkill>, [](CombatArena&, UnitRig& u) { return u.body->velocity().y > 5; },
         UnitVolume, 0, 0.2, 1.2},
        {"strike", AddClose<StrikeSkill>, [](CombatArena&, UnitRig& u) { return u.hitter->Damage() > 0; },
         UnitVolume, 0, 0.5, 0.75},
        {"smash", AddClose<SmashSkill>, [](CombatArena&, UnitRig& u) { return u.hitter->Damage() > 0; },
         UnitVolume, 0, 0.5, 0.75},
        {"throw", [](CombatArena& a, UnitRig& u) -> Skill& { return AddThrowSkill(a, u); },
         [](CombatArena& a, UnitRig&) { return !AllOf<Ballistic>(a).empty(); }, FirstProjectile<Ballistic>, 0.5,
         1.0, 1.25},
        {"rocket", [](CombatArena& a, UnitRig& u) -> Skill& { return AddRocketSkill(a, u); },
         [](CombatArena& a, UnitRig&) { return !AllOf<Ballistic>(a).empty(); }, FirstProjectile<Ballistic>, 0.5,
         1.0, 1.25},
        {"hook", [](CombatArena& a, UnitRig& u) -> Skill& { return AddHookSkill(a, u, false); },
         [](CombatArena& a, UnitRig&) { return !AllOf<Hook>(a).empty(); }, FirstProjectile<Hook>, 0.3, 0.4, 1.4},
    };
    // An event is noticed only after the frame it happened in, up to 1/60 s late; the rest covers
    // rounding.
    const double slack = CombatArena::FrameDt + 1e-4;
    for (const TimelineCase& c : cases) {
        SCOPED_TRACE(c.name);
        CombatArena a;
        UnitRig u = a.MakeUnit("U", Vec3(0));
        Skill& skill = c.add(a, u);
        skill.coreSkillStartTime = startTime;
        skill.coreSkillDuration = windowLength;
        skill.skillPower = power;
        skill.skillForce = push;
        // The field belongs to RocketSkill alone; for the other rows the cast gives null and
        // nothing is set.
        if (auto* rockets = dynamic_cast<RocketSkill*>(&skill)) rockets->rocketNumber = 3;
        a.RunFrames(1);

        const double t0 = a.now();
        ASSERT_TRUE(u.controller->Skill());
        EXPECT_FALSE(skill.isReady);
        EXPECT_EQ(u.anim->TriggerCount("skill"), 1);
        std::optional<double> action, open, close;
        std::optional<HitCarrier> seen;
        // Keeps only the first time of each event. A close counts only after an open, because the
        // volume is also disabled before its window. Damage and force are copied at the opening,
        // when they must already be set.
        auto look = [&] {
            const double t = a.now() - t0;
            if (!action && c.started(a, u)) action = t;
            std::optional<HitCarrier> h = c.carrier(a, u);
            if (!h || !h->volume) return;
            if (!open && h->volume->enabled()) {
                open = t;
                seen = h;
            }
            if (open && !close && !h->volume->enabled()) close = t;
        };
        // Looks once before any frame runs, to catch actions that begin inside Skill() itself,
        // such as those expected at 0.
        look();
        // Outlasts the latest expected close, the hook's at 1.4 s.
        while (a.now() - t0 < 1.6) {
            a.RunFrames(1);
            look();
        }
        // Also guards the dereferences below; seen is filled together with open.
        ASSERT_TRUE(action && open && close);
        EXPECT_NEAR(*action, c.actionAt, slack);
        EXPECT_NEAR(*open, c.openAt, slack);
        EXPECT_NEAR(*close, c.closeAt, slack);
        EXPECT_FLOAT_EQ(seen->damage, power);
        EXPECT_FLOAT_EQ(seen->force, push);
        // Back in service coolDown seconds after the use, whatever the action took.
        a.RunFor(static_cast<float>(t0 + skill.coolDown - a.now()) - 2 * CombatArena::FrameDt);
        EXPECT_FALSE(skill.isReady);
        a.RunFor(2 * CombatArena::FrameDt);
        EXPECT_TRUE(skill.isReady);
    }
}

TEST(Skill, TheUnitRefusesASkillThatIsCoolingDown) {
    CombatArena a;
    UnitRig u = a.MakeUnit("U", Vec3(0));
    EXPECT_FALSE(u.controller->Skill()) << "no skill attached";
    Skill& skill = AddClose<StrikeSkill>(a, u);
    a.RunFrames(1);
    const double t0 = a.now();
    ASSERT_TRUE(u.controller->Skill());
    a.RunFor(1.9f);
    EXPECT_FALSE(u.controller->Skill());
    EXPECT_EQ(u.anim->TriggerCount("skill"), 1);
    // A use straight through DoSkill is not refused and adds a later recovery; the first wins.
    skill.DoSkill();
    // The direct use came about 1.9 s after the first, so its own recovery is due near 3.9 s.
    // Being ready just past 2 s therefore comes from the first use.
    a.RunFor(static_cast<float>(t0 + 2 - a.now()) + CombatArena::FrameDt);
    EXPECT_TRUE(skill.isReady);
    EXPECT_TRUE(u.controller->Skill());
}

TEST(DashSkill, StopsTheUnitHopsAndLungesAlongItsFacing) {
    CombatArena a;
    UnitOptions o;
    // A mass other than 1 separates impulse from velocity: a hop given as an impulse of 10 would
    // read 5 here.
    o.mass = 2;
    UnitRig u = a.MakeUnit("U", Vec3(0), 90, o);
    AddClose<DashSkill>(a, u);
    a.RunFrames(1);
    // Gives the unit sideways speed to lose. The velocity is read straight after the use with no
    // frame between, so the stop must happen within the call.
    u.body->SetVelocity(Vec3(8, 0, 3));
    const double t0 = a.now();
    ASSERT_TRUE(u.controller->Skill());
    Vec3 v = u.body->velocity();
    EXPECT_NEAR(glm::length(v - Vec3(0, 10, 0)), 0, 1e-4) << "(0, 10, 0) whatever the mass";
    // The use has just zeroed X, so only the lunge can raise it again.
    ASSERT_TRUE(a.RunUntil([&] { return u.body->velocity().x > 1; }, 0.5f));
    EXPECT_NEAR(a.now() - t0, 0.1, CombatArena::FrameDt + 1e-4);
    v = u.body->velocity();
    EXPECT_NEAR(v.x, 50, 1e-3) << "dashForce / mass along the facing (+X at yaw 90)";
    EXPECT_NEAR(v.y, 10, 1e-3) << "the hop's speed is kept";
}

TEST(StrikeSkill, ClosesAnOpenMeleeWindowAndStrikesAgainWithANewId) {
    CombatArena a;
    UnitRig u = a.MakeUnit("U", Vec3(0));
    Skill& strike = AddClose<StrikeSkill>(a, u);
    strike.coreSkillStartTime = 0.5f;
    strike.coreSkillDuration = 0.25f;
    UnitOptions heavy;
    heavy.mass = 100;
    heavy.maxDurability = 1000;
    // The target's capsule covers Z 1.0 to 2.0, overlapping the attacker's hit volume without
    // touching its body, and its mass keeps pushes from carrying it out of reach.
    UnitRig target = a.MakeUnit("T", Vec3(0, 0, 1.5f), 180, heavy);
    a.RunFrames(1);

    ASSERT_TRUE(u.controller->Attack());
    ASSERT_TRUE(a.RunUntil([&] { return target.receptor->durability < 1000; }, 0.5f));
    EXPECT_FLOAT_EQ(target.receptor->durability, 990);
    ASSERT_TRUE(u.hitVolume->enabled());
    ASSERT_TRUE(u.controller->Skill());
    EXPECT_FALSE(u.hitVolume->enabled()) << "closed at once";
    // Ends between the strike's opening at 0.5 s and its close at 0.75 s.
    a.RunFor(0.6f);
    // 990 less the strike's 100. If the second window counted as the same hit as the first, the
    // target would stay at 990.
    EXPECT_FLOAT_EQ(target.receptor->durability, 890);
}

}  // namespace
}  // namespace pa::test
