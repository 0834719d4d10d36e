#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pa::test {

// A scripted input timeline, built from repeated patterns and written in the --input format
// (docs/input-timeline.md).
class Script {
public:
    Script& At(double t, const std::string& event);
    // `event` every `period` seconds from `from` to `to`, both included.
    Script& Every(double period, double from, double to, const std::string& event);
    // The events in time order, one a line.
    std::string Text() const;

private:
    std::vector<std::pair<double, std::string>> events_;
};

// The on-screen controls (attack j, skill k, lock l, free u) appear when the intro ends at 4.5 s.
constexpr double ControlsShown = 5;

// Locked on: the hero's own AI keeps it facing a target; walk at it, strike, use the skill.
// Every 8 s a quarter turn in free steering, so that a hero with nothing in sight wanders on
// (off walls) until something comes into view.
Script Brawl();

// Locked on one big foe for the whole fight: walk at it, strike, use the skill, never turn away
// (a wandering turn mid-fight hands a heavy hitter free blows).
Script Siege();

}  // namespace pa::test
