#pragma once

#include <string>

namespace pa {
class Component;
}

namespace pa::game {

class UnitController;

// Counts a combat event in the run report that a headless run prints, when there is one.
void Tally(const Component& source, const std::string& counter);

// Counts a hit that `attacker` landed, in all and under the attacker's name ("hitsBy.Vex"), so
// that a run's summary shows who hurt whom.
void TallyHit(const Component& source, const std::string& counter, const UnitController* attacker);

}  // namespace pa::game
