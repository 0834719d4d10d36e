/*
 * Subscribes to each present goal of `targets` at set-up and turns every `goalReached` into one
 * step of progress, shown as a fraction.
 */
#include "game/level/GoalObjective.h"

#include "game/level/Goal.h"

namespace pa::game {

void GoalObjective::Describe(TypeBuilder<GoalObjective>& t) {
    t.Inherit<GameObjective>();
    t.Field("targets", &GoalObjective::targets);
    t.Operation("AddGoal", &GoalObjective::AddGoal);
}

void GoalObjective::SetEvents() {
    for (const Ref<Goal>& goal : targets)
        if (goal) goal->goalReached.AddListener(*this, [this] { AddGoal(); });
    // Needed before ShowFirstProgress, whose text reads it: three targets start at "0/3".
    maxProgress = static_cast<int>(targets.size());
    ShowFirstProgress();
}

void GoalObjective::AddGoal() { AddProgress(1); }

void GoalObjective::RenewProgressInfo() { progressInfo = Fraction(progress, maxProgress); }

PA_REGISTER_COMPONENT(GoalObjective)

}  // namespace pa::game
