#pragma once

#include <string>

namespace pa {
class Component;
}

namespace pa::game {

// Counts a combat event in the run report that a headless run prints, when there is one.
void Tally(const Component& source, const std::string& counter);

}  // namespace pa::game
