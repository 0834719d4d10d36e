/*
 * Plays blows, heals, goal visits and clock ticks against each kind of level objective and
 * compares its text, its events and its finished flag after every act. A case holds functions
 * rather than objects, because `build` and the acts work on a stage that is made fresh for each
 * case, after the table is written. The objective is built first, the clock is run across its
 * set-up, and then the acts follow in order. A second test times the survival clock, with and
 * without a pause.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/level/BossObjective.h"
#include "game/level/DestroyObjective.h"
#include "game/level/DestroyObjectiveFew.h"
#include "game/level/GoalObjective.h"
#include "game/level/SurviveObjective.h"
#include "tests/game/level/ObjectiveStage.h"

namespace pa::test {
namespace {

using namespace pa::game;

struct Step {
    std::function<void(ObjectiveStage&)> act;
    std::string text;
    int counted = 1;  // counting steps this act makes (each renews the text and tells the HUD)
};

struct Case {
    const char* name;
    std::function<GameObjective*(ObjectiveStage&)> build;
    std::string firstText;
    std::vector<Step> steps;
    int finishesAt;  // the step (from 1) at which `levelFinished` is raised; 0: never
};

auto Hit(size_t target, float damage) {
    return [=](ObjectiveStage& s) { s.Hit(target, damage); };
}
auto Kill(size_t target) {
    return [=](ObjectiveStage& s) { s.Kill(target); };
}
auto Reach(size_t goal) {
    return [=](ObjectiveStage& s) { s.Reach(goal); };
}
auto Heal(size_t target, float amount) {
    return [=](ObjectiveStage& s) { s.receptors.at(target)->Heal(amount); };
}
// Across the next tick of a survival clock.
auto Tick() {
    // The acts of a case begin at about 0.55 s, just past the set-up, so one second takes in
    // exactly one tick: the one at 1.5 s, then 2.5 s and so on.
    return [](ObjectiveStage& s) { s.RunFor(1); };
}

auto Boss(float maxDurability) {
    return [=](ObjectiveStage& s) -> GameObjective* {
        auto* o = s.Objective<BossObjective>();
        o->target = s.Receptor(maxDurability);
        return o;
    };
}
// `listed` holds indices into the receptors made here, so each must be below `receptors`; an index
// may repeat or be left out. A `minDeath` of 0 keeps the objective's own default.
template <class T>
auto Destroy(int receptors, std::vector<size_t> listed, int minDeath = 0) {
    return [=](ObjectiveStage& s) -> GameObjective* {
        for (int i = 0; i < receptors; ++i) s.Receptor();
        auto* o = s.Objective<T>();
        for (size_t i : listed) o->targets.push_back(s.receptors[i]);
        if constexpr (std::is_same_v<T, DestroyObjectiveFew>)
            if (minDeath > 0) o->minDeath = minDeath;
        return o;
    };
}
auto Goals(int count) {
    return [=](ObjectiveStage& s) -> GameObjective* {
        auto* o = s.Objective<GoalObjective>();
        for (int i = 0; i < count; ++i) o->targets.push_back(s.MakeGoal());
        return o;
    };
}
auto Survive(float time) {
    return [=](ObjectiveStage& s) -> GameObjective* {
        auto* o = s.Objective<SurviveObjective>();
        o->time = time;
        return o;
    };
}

TEST(Objectives, CountShowTheirProgressAndFinishOnce) {
    // The boss text is the truncated maximum less the truncated loss. With 250 and blows of 40 and
    // 209.5 the loss is 249.5, cut to 249, so 1 is left and the objective stays open. With 100.5
    // and a blow of 100.1 the loss is cut to 100, which meets the cut maximum and finishes it.
    const std::vector<Case> cases = {
        {"boss: what is left over the maximum, below zero after the killing blow", Boss(100), "100/100",
         {{Hit(0, 40), "60/100"},
          {Hit(0, 75), "-15/100"},
          {Heal(0, 30), "-15/100", 0},  // a heal shows only with the next hit
          {Hit(0, 5), "10/100"}},
         2},
        {"boss: the truncated loss reaches the truncated maximum", Boss(100.5f), "100/100",
         {{Hit(0, 100.1f), "0/100"}},
         1},
        {"boss: one point short", Boss(250), "250/250", {{Hit(0, 40), "210/250"}, {Hit(0, 209.5f), "1/250"}}, 0},
        {"destroy all: a dead target hit again is no death", Destroy<DestroyObjective>(3, {0, 1, 2}), "0/3",
         {{Kill(0), "1/3"}, {Hit(0, 10), "1/3", 0}, {Kill(1), "2/3"}, {Kill(2), "3/3"}},
         4},
        {"destroy all: an unlisted death is not counted", Destroy<DestroyObjective>(2, {1}), "0/1",
         {{Kill(0), "0/1", 0}, {Kill(1), "1/1"}},
         2},
        {"destroy all: nothing listed shows 0/0 and never finishes", Destroy<DestroyObjective>(0, {}), "0/0", {}, 0},
        {"destroy all: a target listed twice dies twice", Destroy<DestroyObjective>(1, {0, 0}), "0/2",
         {{Kill(0), "2/2", 2}},
         1},
        {"destroy some: one by default", Destroy<DestroyObjectiveFew>(2, {0, 1}), "0/1", {{Kill(1), "1/1"}}, 1},
        {"destroy some: more than listed is lowered to all", Destroy<DestroyObjectiveFew>(2, {0, 1}, 3), "0/2",
         {{Kill(0), "1/2"}, {Kill(1), "2/2"}},
         2},
        {"destroy some: deaths go on counting past the minimum", Destroy<DestroyObjectiveFew>(4, {0, 1, 2, 3}, 2),
         "0/2",
         {{Kill(3), "1/2"}, {Kill(0), "2/2"}, {Kill(1), "3/2"}},
         2},
        {"goals: each is reached once", Goals(2), "0/2",
         {{Reach(0), "1/2"}, {Reach(0), "1/2", 0}, {Reach(1), "2/2"}},
         3},
        {"survive: the seconds left, then past the end", Survive(2), "0:02",
         {{Tick(), "0:01"}, {Tick(), "0:00"}, {Tick(), "0:0-1"}},
         2},
        {"survive: minutes and seconds", Survive(90), "1:30", {{Tick(), "1:29"}}, 0},
        {"survive: a padded second", Survive(65), "1:05", {}, 0},
        {"survive: under a minute", Survive(5), "0:05", {}, 0},
        {"survive: no time at all", Survive(0), "0:00", {}, 0},
        {"survive: ten minutes", Survive(600), "10:00", {}, 0},
        {"survive: a fraction is cut off", Survive(59.9f), "0:59", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectiveStage s;
        GameObjective* o = c.build(s);
        std::string told;  // F: levelFinished, R: refreshProgress, in the order raised
        o->levelFinished.AddListener([&] { told += 'F'; });
        o->refreshProgress.AddListener([&] { told += 'R'; });

        // 0.45 s and then 0.1 s more bracket the set-up, which comes at about 0.5 s.
        s.RunFor(0.45f);
        EXPECT_EQ(o->progressInfo, "") << "nothing before the set-up";
        EXPECT_EQ(told, "");
        s.RunFor(0.1f);
        EXPECT_EQ(o->progressInfo, c.firstText);
        EXPECT_EQ(told, "R") << "the set-up tells the HUD and finishes nothing";

        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            const Step& step = c.steps[i];
            const bool finishing = static_cast<int>(i + 1) == c.finishesAt;
            const std::string before = told;
            step.act(s);
            EXPECT_EQ(o->progressInfo, step.text);
            // One R per counting step. When a target listed twice dies, the R of the set-up is
            // followed by two more, and the F goes in before the last: RRFR, the second death
            // being the one that finishes.
            std::string expected = before + std::string(static_cast<size_t>(step.counted), 'R');
            // On the finishing step the win or loss is told before the HUD.
            if (finishing) expected.insert(expected.size() - 1, "F");
            EXPECT_EQ(told, expected);
            // Once set, the flag stays: the healed boss of the first case is still finished at
            // steps 3 and 4.
            EXPECT_EQ(o->isFinished, c.finishesAt > 0 && static_cast<int>(i + 1) >= c.finishesAt);
        }
    }
}

TEST(Objectives, TheSurvivalClockStartsAtTheSetUpAndStopsWhilePaused) {
    struct Clock {
        float time;
        double finishedAt;  // seconds after start-up
    };
    // The finish comes at the set-up's 0.5 s plus the time asked for, but not before the first
    // tick a second later, so a time of 0 ends at 1.5 s.
    for (const Clock& c : {Clock{0, 1.5}, Clock{3, 3.5}, Clock{60, 60.5}}) {
        SCOPED_TRACE(c.time);
        ObjectiveStage s;
        auto* o = s.Objective<SurviveObjective>();
        o->time = c.time;
        s.world.Frame(ObjectiveStage::FrameDt);  // start-up
        const double start = s.world.time().time;
        double finishedAt = -1;
        o->levelFinished.AddListener([&] { finishedAt = s.world.time().time - start; });
        s.RunFor(c.time + 2);
        EXPECT_NEAR(finishedAt, c.finishedAt, 2 * ObjectiveStage::FrameDt);
    }

    ObjectiveStage s;
    auto* o = s.Objective<SurviveObjective>();
    o->time = 30;
    // The set-up at 0.5 s shows 0:30, and the ticks at 1.5 s and 2.5 s bring it to 0:28; the next
    // is due at 3.5 s.
    s.RunFor(3.1f);
    EXPECT_EQ(o->progressInfo, "0:28");
    s.world.time().timeScale = 0;
    // Frames are counted here because RunFor loops until the world's time has moved on, which a
    // time scale of 0 prevents.
    for (int i = 0; i < 600; ++i) s.world.Frame(ObjectiveStage::FrameDt);
    EXPECT_EQ(o->progressInfo, "0:28");
    s.world.time().timeScale = 1;
    // Time goes on from 3.1 s to 4.1 s and crosses one tick, the one at 3.5 s.
    s.RunFor(1);
    EXPECT_EQ(o->progressInfo, "0:27");
}

}  // namespace
}  // namespace pa::test
