/*
 * Gives the derived skills their shared use cycle: DoSkill books the recovery, marks the skill as
 * not ready, counts the use and hands over to CoreSkill.
 */
#include "game/skills/Skill.h"

#include "engine/core/ComponentType.h"
#include "game/units/Tally.h"

namespace pa::game {

void Skill::Describe(TypeBuilder<Skill>& t) {
    t.Field("coolDown", &Skill::coolDown);
    t.Field("isReady", &Skill::isReady);
    t.Field("skillPower", &Skill::skillPower);
    t.Field("skillForce", &Skill::skillForce);
    t.Field("coreSkillStartTime", &Skill::coreSkillStartTime);
    t.Field("coreSkillDuration", &Skill::coreSkillDuration);
    t.Field("isShake", &Skill::isShake);
    t.Field("shakePower", &Skill::shakePower);
    t.Field("shakeDuration", &Skill::shakeDuration);
    t.Operation("DoSkill", &Skill::DoSkill);
    t.Operation("Ready", &Skill::Ready);
}

// With a coolDown of 2, uses at 0 s and 1 s make the skill ready at 2 s, only one second after the
// second use.
void Skill::DoSkill() {
    // A use while cooling down adds a second recovery; the first one to run wins.
    CallLater("Ready", coolDown);
    isReady = false;
    Tally(*this, "skill." + type().name());
    CoreSkill();
}

void Skill::Ready() { isReady = true; }

}  // namespace pa::game
