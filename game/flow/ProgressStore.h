#pragma once

#include <string>

namespace pa {
class IntStore;
class World;
}  // namespace pa

namespace pa::game {

// The persistent store as the menus reach it: the world's IntStore, read with the progress
// keys' default. A world without a store is a set-up fault, reported by a std::logic_error
// that names what is missing. A store that fails to read or write (locked by another program,
// a full disk) is logged and play goes on: a failed read gives the default, a failed write is
// kept by PendingProgress and written again until it is saved.
struct ProgressStore {
    static IntStore& Of(World& world);
    static int Read(World& world, const std::string& key);
    static void Write(World& world, const std::string& key, int value);
};

}  // namespace pa::game
