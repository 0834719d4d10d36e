#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

#include "engine/core/WorldService.h"

namespace pa {
class World;
}

namespace pa::game {

// Hands a web link to the platform. The game only asks; what opens it (a browser, nothing at
// all) is the desktop's affair. Installed per world so that tests can put a recorder in place
// and never open anything.
class SiteOpener : public WorldService {
public:
    // The opener of `world`: the one installed, else, on first use, the desktop's when the
    // world draws to a window and a headless one (which opens nothing) when it does not.
    static SiteOpener& Of(World& world);
    // Puts `opener` in place for `world` (before the first Of, or to replace it).
    static SiteOpener& Install(World& world, std::unique_ptr<SiteOpener> opener);

    virtual void Open(World& world, const std::string& url) = 0;
};

// A run with no window has nobody to look at a browser: a test, a benchmark, a server. The link
// is noted in the log and counted in the run report ("linksNotOpened"), and nothing is started.
class HeadlessSiteOpener : public SiteOpener {
public:
    void Open(World& world, const std::string& url) override;
};

// Starts the desktop's opener (xdg-open) with the link as its one argument. No shell is
// involved, so nothing in the link is ever interpreted as a command. The opener runs on its
// own; finished ones are reaped at the start of a frame.
class DesktopSiteOpener : public SiteOpener {
public:
    static constexpr const char* DefaultProgram = "xdg-open";

    // `program` is looked up on the PATH unless it holds a slash.
    explicit DesktopSiteOpener(std::string program = DefaultProgram) : program_(std::move(program)) {}

    void Open(World& world, const std::string& url) override;
    void BeginFrame(World& world) override;

    // Openers started and not yet seen to finish.
    size_t runningCount() const { return running_.size(); }

private:
    std::string program_;
    std::vector<pid_t> running_;
};

}  // namespace pa::game
