#pragma once

namespace pa {
class Random;
}

namespace pa::game {

// The ways a decent human player falls short of perfect play, drawn from the world's random
// source so that a run's seed decides them and the same seed slips the same way. All times
// are in seconds, angles in degrees.
class AutopilotSlips {
public:
    // How long a new chance (a foe coming into reach, a new foe to turn to) goes unseen.
    static float Reaction(Random& random);

    // The next strike while a foe stays in reach: the pause after the strike button has
    // refilled, now and then a long one (a late strike), and now and then a swing thrown at a
    // foe still out of reach (a miss).
    struct Strike {
        float rhythm = 0;
        float extraReach = 0;
    };
    static Strike NextStrike(Random& random);

    // The next skill: how long its chance must be open before it is used, or, when mis-timed,
    // a window wider than the skill's reach (used too early or from too far).
    struct Skill {
        float delay = 0;
        float stretch = 1;  // scales the skill's farthest reach
    };
    static Skill NextSkill(Random& random);

    // How far off the foe the hero aims, for a while.
    static float AimError(Random& random);
    // How long an aim error holds before another is drawn.
    static float AimHold(Random& random);
};

}  // namespace pa::game
