/*
 * Opens links by starting a separate program with the URL as its one argument. Open remembers each
 * started process, and BeginFrame collects those that have ended, without waiting.
 */
#include "engine/platform/desktop/DesktopLinkOpener.h"

#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/World.h"

extern char** environ;

namespace pa {

std::unique_ptr<LinkOpener> MakeWindowLinkOpener() { return std::make_unique<DesktopLinkOpener>(); }

void DesktopLinkOpener::Open(World& world, const std::string& url) {
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        world.log().Warning("cannot open \"" + url + "\": " + program_ + ": " + std::strerror(error));
        return;
    }
    running_.push_back(pid);
}

void DesktopLinkOpener::BeginFrame(World&) {
    std::erase_if(running_, [](pid_t pid) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        // Zero means the child still runs and stays listed; an error drops it, since asking again
        // would not help.
        return done == pid || done < 0;
    });
}

}  // namespace pa
