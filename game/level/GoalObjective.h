#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/level/GameObjective.h"

namespace pa::game {

class Goal;

// Reach every goal zone: counts the goals reached ("1/3").
class GoalObjective : public GameObjective {
public:
    std::vector<Ref<Goal>> targets;

    static void Describe(TypeBuilder<GoalObjective>& t);

protected:
    void RenewProgressInfo() override;

private:
    void SetEvents() override;
    void AddGoal();
};

}  // namespace pa::game
