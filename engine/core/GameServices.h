#pragma once

#include <functional>
#include <memory>
#include <string>

namespace pa {

class World;

// Services that the game adds to every played world beside the engine's own (the game's pending
// saves): the engine cannot name them, so a game folder registers each from a static
// initialiser, as components register, and InstallPlayServices installs them all after the
// engine's services, ordered by name so that every build runs their hooks in the same order.
//
//     PA_REGISTER_GAME_SERVICE(PendingProgress)   // in the service's source file
//
// The service class needs a default constructor and must not be installed by anyone else.
using GameServiceInstaller = std::function<void(World&)>;

// Adds `install` under `name`; a second registration of the same name throws std::logic_error.
void RegisterGameService(const std::string& name, GameServiceInstaller install);
// Installs every registered game service into `world`, ordered by name.
void InstallGameServices(World& world);

namespace detail {
struct GameServiceRegistrar {
    GameServiceRegistrar(const char* name, GameServiceInstaller install) {
        RegisterGameService(name, std::move(install));
    }
};
}  // namespace detail

}  // namespace pa

#define PA_REGISTER_GAME_SERVICE(Type)                                                        \
    namespace {                                                                               \
    [[maybe_unused]] const ::pa::detail::GameServiceRegistrar paServiceRegistrar_##Type(      \
        #Type, [](::pa::World& world) { world.AddService(std::make_unique<Type>()); });       \
    }
