#include "game/autopilot/AutopilotSlips.h"

#include "engine/core/Random.h"

namespace pa::game {

namespace {
// A quick human reaction to something seen on a phone's screen.
constexpr float QuickestReaction = 0.1f;
constexpr float SlowestReaction = 0.35f;
// Tapping the strike button as it refills: a short beat, sometimes a long one, rarely a
// swing thrown too soon.
constexpr float ShortestBeat = 0.03f;
constexpr float LongestBeat = 0.15f;
constexpr float LateStrikeChance = 0.1f;
constexpr float LateStrikeMin = 0.25f;
constexpr float LateStrikeMax = 0.6f;
constexpr float MissChance = 0.06f;
constexpr float MissReachMin = 0.5f;
constexpr float MissReachMax = 1.1f;
// A skill is saved for a clear chance, so the pause before it is longer; one in five goes
// off late, one in ten too early or from too far.
constexpr float SkillDelayMin = 0.15f;
constexpr float SkillDelayMax = 0.45f;
constexpr float LateSkillChance = 0.2f;
constexpr float LateSkillMin = 0.5f;
constexpr float LateSkillMax = 1.5f;
constexpr float EarlySkillChance = 0.1f;
constexpr float EarlySkillStretch = 1.6f;
// A thumb on a virtual stick is a few degrees off, and holds that for a moment.
constexpr float MostAimError = 7;
constexpr float AimHoldMin = 0.4f;
constexpr float AimHoldMax = 1.5f;
}  // namespace

float AutopilotSlips::Reaction(Random& random) { return random.Range(QuickestReaction, SlowestReaction); }

AutopilotSlips::Strike AutopilotSlips::NextStrike(Random& random) {
    Strike s;
    s.rhythm = random.Range(ShortestBeat, LongestBeat);
    const float roll = random.Value();
    if (roll < MissChance) s.extraReach = random.Range(MissReachMin, MissReachMax);
    else if (roll < MissChance + LateStrikeChance) s.rhythm += random.Range(LateStrikeMin, LateStrikeMax);
    return s;
}

AutopilotSlips::Skill AutopilotSlips::NextSkill(Random& random) {
    Skill s;
    s.delay = random.Range(SkillDelayMin, SkillDelayMax);
    const float roll = random.Value();
    if (roll < EarlySkillChance) s.stretch = EarlySkillStretch;
    else if (roll < EarlySkillChance + LateSkillChance) s.delay += random.Range(LateSkillMin, LateSkillMax);
    return s;
}

float AutopilotSlips::AimError(Random& random) { return random.Range(-MostAimError, MostAimError); }

float AutopilotSlips::AimHold(Random& random) { return random.Range(AimHoldMin, AimHoldMax); }

}  // namespace pa::game
