// The game's components live in the folders beside this file, one subsystem each.
namespace pa::game {
int GameLibraryVersion() { return 1; }
}  // namespace pa::game
