#include <emscripten.h>

#include "engine/core/World.h"
#include "engine/platform/LinkOpener.h"

namespace pa {

namespace {

// Opens the link in a new tab. The frame that asks runs within a few milliseconds of the tap
// that asked, while the browser still counts the page as just touched, so the tab is not
// taken for a pop-up. "noopener" keeps the new page from reaching back into the game's.
class BrowserLinkOpener : public LinkOpener {
public:
    void Open(World& world, const std::string& url) override {
        world.log().Info("opening \"" + url + "\" in a new tab");
        // A "noopener" window.open hands back nothing, opened or not: a blocked tab is the
        // browser's to report.
        EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    }
};

}  // namespace

std::unique_ptr<LinkOpener> MakeWindowLinkOpener() { return std::make_unique<BrowserLinkOpener>(); }

}  // namespace pa
