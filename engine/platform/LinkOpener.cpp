#include "engine/platform/LinkOpener.h"

#include <stdexcept>

#include "engine/core/RunReport.h"
#include "engine/core/World.h"

namespace pa {

LinkOpener& LinkOpener::Of(World& world) {
    if (LinkOpener* opener = world.Service<LinkOpener>()) return *opener;
    throw std::logic_error("this world has no link opener: install one with its play services");
}

void HeadlessLinkOpener::Open(World& world, const std::string& url) {
    world.log().Info("not opening \"" + url + "\": no window");
    if (RunReport* report = RunReport::Of(world)) report->Count("linksNotOpened");
}

}  // namespace pa
