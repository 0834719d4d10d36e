#include "engine/core/GameServices.h"

#include <map>
#include <stdexcept>

#include "engine/core/World.h"

namespace pa {

namespace {
// Function-local, so that registrations from other files' static initialisers find it built.
std::map<std::string, GameServiceInstaller>& Registered() {
    static std::map<std::string, GameServiceInstaller> registered;
    return registered;
}
}  // namespace

void RegisterGameService(const std::string& name, GameServiceInstaller install) {
    if (!Registered().emplace(name, std::move(install)).second)
        throw std::logic_error("the game service " + name + " is registered twice");
}

void InstallGameServices(World& world) {
    for (const auto& [name, install] : Registered()) install(world);
}

}  // namespace pa
