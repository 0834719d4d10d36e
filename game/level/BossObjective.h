#pragma once

#include "engine/core/Ref.h"
#include "game/level/GameObjective.h"

namespace pa::game {

class DamageReceptor;

// Wear down one target: counts the whole units of durability it has lost, and shows what is
// left of it ("210/250").
class BossObjective : public GameObjective {
public:
    Ref<DamageReceptor> target;

    static void Describe(TypeBuilder<BossObjective>& t);

protected:
    void RenewProgressInfo() override;

private:
    void SetEvents() override;
    void Damaged();
};

}  // namespace pa::game
