#pragma once

#include <memory>
#include <string>

#include "engine/core/WorldService.h"

namespace pa {

class World;

// Hands a web link to whatever shows links on this platform: the desktop's opener, a new
// browser tab, or nobody at all. The game only asks; which one is installed is the runtime's
// choice (see InstallPlayServices), so that tests can put a recorder in place and never open
// anything.
class LinkOpener : public WorldService {
public:
    // The opener installed in `world`. Throws std::logic_error when none is: every world the
    // game plays in gets one with its play services.
    static LinkOpener& Of(World& world);

    virtual void Open(World& world, const std::string& url) = 0;
};

// A run with no window has nobody to look at a browser: a test, a benchmark, a server. The link
// is noted in the log and counted in the run report ("linksNotOpened"), and nothing is started.
class HeadlessLinkOpener : public LinkOpener {
public:
    void Open(World& world, const std::string& url) override;
};

// The opener of a run with a window on this platform; each platform folder (desktop/, web/)
// builds its own.
std::unique_ptr<LinkOpener> MakeWindowLinkOpener();

}  // namespace pa
