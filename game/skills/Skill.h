#pragma once

#include "engine/core/TypeBuilder.h"

namespace pa::game {

// The one special skill a unit may carry. Every skill has the same life: an accepted use takes
// it out of service, starts its action and puts it back in service coolDown seconds later,
// counted from the use and running beside the action.
class Skill : public Component {
public:
    float coolDown = 2;
    bool isReady = true;
    float skillPower = 100;  // damage of every hit the skill deals
    float skillForce = 100;  // push of every hit; the hook's pull
    float coreSkillStartTime = 1;
    float coreSkillDuration = 1;
    // Kept for the editor; nothing in play reads them.
    bool isShake = false;
    float shakePower = 0.5f;
    float shakeDuration = 0.5f;

    // Starts one use. It does not test isReady: the unit controller does.
    void DoSkill();

    static void Describe(TypeBuilder<Skill>& t);

protected:
    virtual void CoreSkill() = 0;

private:
    void Ready();
};

}  // namespace pa::game
