#pragma once

#include <string>

namespace pa {
class IntStore;
class World;
}  // namespace pa

namespace pa::game {

// The persistent store as the menus reach it: the world's IntStore, read with the progress
// keys' default. A world without a store is a set-up fault, reported by a std::logic_error
// that names what is missing.
struct ProgressStore {
    static IntStore& Of(World& world);
    static int Read(World& world, const std::string& key);
    static void Write(World& world, const std::string& key, int value);
};

}  // namespace pa::game
