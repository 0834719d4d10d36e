/*
 * Picks how a world opens links, then carries it out. The first request installs an opener as a
 * world service and later ones find it there. The desktop opener spawns a process, keeps its pid
 * and polls it as frames begin, without blocking.
 */
#include "game/menus/SiteOpener.h"

#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/RunReport.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

extern char** environ;

namespace pa::game {

SiteOpener& SiteOpener::Of(World& world) {
    if (SiteOpener* opener = world.Service<SiteOpener>()) return *opener;
    const Renderer* renderer = world.Service<Renderer>();
    if (renderer && renderer->hasBackend()) return Install(world, std::make_unique<DesktopSiteOpener>());
    return Install(world, std::make_unique<HeadlessSiteOpener>());
}

SiteOpener& SiteOpener::Install(World& world, std::unique_ptr<SiteOpener> opener) {
    return world.AddService<SiteOpener>(std::move(opener));
}

void HeadlessSiteOpener::Open(World& world, const std::string& url) {
    world.log().Info("not opening \"" + url + "\": no window");
    if (RunReport* report = world.Service<RunReport>()) report->Count("linksNotOpened");
}

void DesktopSiteOpener::Open(World& world, const std::string& url) {
    // argv takes writable char pointers, hence the copies.
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns its error number directly; on failure there is no pid to keep.
    if (error != 0) {
        world.log().Warning("cannot open \"" + url + "\": " + program_ + ": " + std::strerror(error));
        return;
    }
    running_.push_back(pid);
}

void DesktopSiteOpener::BeginFrame(World&) {
    std::erase_if(running_, [](pid_t pid) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        // A result of 0 means still running. A failed wait is dropped too, or it would be polled
        // for good.
        return done == pid || done < 0;
    });
}

}  // namespace pa::game
