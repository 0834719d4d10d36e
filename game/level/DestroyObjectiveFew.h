#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/level/GameObjective.h"

namespace pa::game {

class DamageReceptor;

// Destroy some of the candidates: finished at `minDeath` deaths (never more than there are
// candidates). Deaths beyond it go on counting ("4/3").
class DestroyObjectiveFew : public GameObjective {
public:
    std::vector<Ref<DamageReceptor>> targets;
    int minDeath = 1;

    static void Describe(TypeBuilder<DestroyObjectiveFew>& t);

protected:
    void RenewProgressInfo() override;

private:
    void SetEvents() override;
    void AddDeath();
};

}  // namespace pa::game
