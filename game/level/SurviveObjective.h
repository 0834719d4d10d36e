#pragma once

#include "game/level/GameObjective.h"

namespace pa::game {

// Last `time` seconds: counts whole seconds from its set-up and shows the time left as
// minutes and seconds ("1:05"). The clock runs in game time, so a pause stops it.
class SurviveObjective : public GameObjective {
public:
    float time = 0;

    static void Describe(TypeBuilder<SurviveObjective>& t);

protected:
    void RenewProgressInfo() override;

private:
    void SetEvents() override;
    void AddTime();
};

}  // namespace pa::game
