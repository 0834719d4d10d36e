/*
 * Looks up a world's link opener and implements the windowless one.
 */
#include "engine/platform/LinkOpener.h"

#include "engine/core/World.h"
#include "engine/run/RunReport.h"

namespace pa {

LinkOpener& LinkOpener::Of(World& world) { return world.RequireService<LinkOpener>(); }

void HeadlessLinkOpener::Open(World& world, const std::string& url) {
    world.log().Info("not opening \"" + url + "\": no window");
    // The report is optional: without one, the link is still logged.
    if (RunReport* report = world.Service<RunReport>()) report->Count("linksNotOpened");
}

}  // namespace pa
