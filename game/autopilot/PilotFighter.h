#pragma once

#include "game/autopilot/AutopilotSlips.h"

namespace pa {
class SceneObject;
}

namespace pa::game {

class PilotWalker;
struct PilotFrame;

// Fights the foe the autopilot has turned to, as a decent human would (AutopilotSlips): walks
// into it, strikes a reaction late once it comes into reach and then to the rhythm of the
// strike button's refills, now and then late or too soon, aims a few degrees off, and uses the
// skill when the foe is within its reach (sometimes mis-judged) and the way it carries the
// unit is floor.
class PilotFighter {
public:
    // Draws the slips this frame starts with and notes when the strike button refilled;
    // once a frame, before anything fights.
    void Prepare(const PilotFrame& f);
    void Engage(const PilotFrame& f, SceneObject& target, PilotWalker& walker);

private:
    float SurfaceDistance(const PilotFrame& f, const SceneObject& other) const;
    // Whether the skill is ready and the foe within its (perhaps mis-judged) distances.
    bool SkillInRange(const PilotFrame& f, float surface) const;
    void UseSkill(const PilotFrame& f, float surface, float aim, float feetY);
    // Strikes a foe in reach in a player's time: after a reaction once it comes into reach,
    // then to the rhythm of the strike button's refills.
    void StrikeInTime(const PilotFrame& f, float surface, float aim);

    // When a strike or skill chance opened, when the foe was last in reach, when the strike
    // button last refilled, the plans for the next strike and skill, and the aim error held
    // for now.
    double strikeOpenSince = -1;
    float strikeReaction = 0;
    double lastInReach = -10;
    double readySince = -1;
    double skillOpenSince = -1;
    bool planned = false;
    AutopilotSlips::Strike strikePlan;
    AutopilotSlips::Skill skillPlan;
    float aimError = 0;
    double aimUntil = -1;
};

}  // namespace pa::game
