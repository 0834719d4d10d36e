#pragma once

namespace pa {
class Random;
}

namespace pa::game {

// How far a kind of player falls short of perfect play: the bounds the slips are drawn from.
// All times are in seconds, angles in degrees.
struct SlipProfile {
    // How long a new chance (a foe coming into reach, a new foe to turn to) goes unseen.
    float quickestReaction;
    float slowestReaction;
    // The beat after the strike button refills, and now and then a late or too soon strike.
    float shortestBeat;
    float longestBeat;
    float lateStrikeChance;
    float lateStrikeMin;
    float lateStrikeMax;
    float missChance;
    float missReachMin;
    float missReachMax;
    // A skill is saved for a clear chance; some go off late, some too early or from too far.
    float skillDelayMin;
    float skillDelayMax;
    float lateSkillChance;
    float lateSkillMin;
    float lateSkillMax;
    float earlySkillChance;
    float earlySkillStretch;
    // How far off the foe the hero aims, held for a while.
    float mostAimError;
    float aimHoldMin;
    float aimHoldMax;
    // Steering by a stick: the way walked is this far off the heading meant, held for a while,
    // and the hero turns no faster than this (degrees per second; 0: the pilot's own rate).
    float mostWalkError;
    float walkHoldMin;
    float walkHoldMax;
    float mostTurnRate;
    // Whether the skill waits until the level's hints have shown it.
    bool skillNeedsTeaching;

    // A decent player, used to the game.
    static const SlipProfile& Decent();
    // A player on their first levels, by touch.
    static const SlipProfile& NewPlayer();
};

// The ways a player falls short of perfect play, drawn from the world's random source so that
// a run's seed decides them and the same seed slips the same way.
class AutopilotSlips {
public:
    static float Reaction(const SlipProfile& p, Random& random);

    // The next strike while a foe stays in reach: the pause after the strike button has
    // refilled, now and then a long one (a late strike), and now and then a swing thrown at a
    // foe still out of reach (a miss).
    struct Strike {
        float rhythm = 0;
        float extraReach = 0;
    };
    static Strike NextStrike(const SlipProfile& p, Random& random);

    // The next skill: how long its chance must be open before it is used, or, when mis-timed,
    // a window wider than the skill's reach (used too early or from too far).
    struct Skill {
        float delay = 0;
        float stretch = 1;  // scales the skill's farthest reach
    };
    static Skill NextSkill(const SlipProfile& p, Random& random);

    static float AimError(const SlipProfile& p, Random& random);
    static float AimHold(const SlipProfile& p, Random& random);
    // How far off the meant heading the stick points, and for how long.
    static float WalkError(const SlipProfile& p, Random& random);
    static float WalkHold(const SlipProfile& p, Random& random);
};

}  // namespace pa::game
