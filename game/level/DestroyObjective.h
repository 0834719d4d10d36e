#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/level/GameObjective.h"

namespace pa::game {

class DamageReceptor;

// Destroy everything listed: counts deaths among the targets ("3/5"). A target listed twice
// counts twice.
class DestroyObjective : public GameObjective {
public:
    std::vector<Ref<DamageReceptor>> targets;

    static void Describe(TypeBuilder<DestroyObjective>& t);

protected:
    void RenewProgressInfo() override;

private:
    void SetEvents() override;
    void AddDeath();
};

}  // namespace pa::game
