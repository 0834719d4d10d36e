#include "game/autopilot/AutopilotSlips.h"

#include "engine/core/Random.h"

namespace pa::game {

const SlipProfile& SlipProfile::Decent() {
    // A quick reaction to something seen on a phone's screen; tapping the strike button as it
    // refills, sometimes late, rarely too soon; a thumb a few degrees off the foe. The way is
    // walked exactly: a heading a few degrees off drowned the hero in the shore's pools far
    // more often than a player who knows the level would.
    static const SlipProfile p{
        0.1f, 0.35f,                       // reaction
        0.03f, 0.15f, 0.1f, 0.25f, 0.6f,   // beat, late strikes
        0.06f, 0.5f, 1.1f,                 // strikes thrown too soon
        0.15f, 0.45f, 0.2f, 0.5f, 1.5f,    // skill pause, late skills
        0.1f, 1.6f,                        // skills too early
        7, 0.4f, 1.5f,                     // aim
        0, 1, 1, 0,                        // walking, turning
        false,
    };
    return p;
}

const SlipProfile& SlipProfile::NewPlayer() {
    // About a quarter of a second before anything new is answered; strikes in a looser
    // rhythm, more often late or swung at air; the aim twice as far off; the stick a little
    // off the way meant and turning the hero no faster than a thumb sweeps it; and the skill
    // only once a hint has shown what it does.
    static const SlipProfile p{
        0.22f, 0.4f,
        0.1f, 0.35f, 0.2f, 0.3f, 0.8f,
        0.12f, 0.5f, 1.3f,
        0.3f, 0.8f, 0.3f, 0.5f, 2.0f,
        0.2f, 1.8f,
        15, 0.3f, 1.0f,
        8, 0.4f, 1.2f, 240,
        true,
    };
    return p;
}

float AutopilotSlips::Reaction(const SlipProfile& p, Random& random) {
    return random.Range(p.quickestReaction, p.slowestReaction);
}

AutopilotSlips::Strike AutopilotSlips::NextStrike(const SlipProfile& p, Random& random) {
    Strike s;
    s.rhythm = random.Range(p.shortestBeat, p.longestBeat);
    const float roll = random.Value();
    if (roll < p.missChance) s.extraReach = random.Range(p.missReachMin, p.missReachMax);
    else if (roll < p.missChance + p.lateStrikeChance) s.rhythm += random.Range(p.lateStrikeMin, p.lateStrikeMax);
    return s;
}

AutopilotSlips::Skill AutopilotSlips::NextSkill(const SlipProfile& p, Random& random) {
    Skill s;
    s.delay = random.Range(p.skillDelayMin, p.skillDelayMax);
    const float roll = random.Value();
    if (roll < p.earlySkillChance) s.stretch = p.earlySkillStretch;
    else if (roll < p.earlySkillChance + p.lateSkillChance) s.delay += random.Range(p.lateSkillMin, p.lateSkillMax);
    return s;
}

float AutopilotSlips::AimError(const SlipProfile& p, Random& random) { return random.Range(-p.mostAimError, p.mostAimError); }

float AutopilotSlips::AimHold(const SlipProfile& p, Random& random) { return random.Range(p.aimHoldMin, p.aimHoldMax); }

float AutopilotSlips::WalkError(const SlipProfile& p, Random& random) {
    // No draw when the way is walked exactly, so a decent pilot's games stay as they were.
    return p.mostWalkError > 0 ? random.Range(-p.mostWalkError, p.mostWalkError) : 0;
}

float AutopilotSlips::WalkHold(const SlipProfile& p, Random& random) { return random.Range(p.walkHoldMin, p.walkHoldMax); }

}  // namespace pa::game
