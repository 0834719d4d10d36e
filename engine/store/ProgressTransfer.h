#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/WorldService.h"

namespace pa {

// Where the platform lets the player take progress along from inside the game, and says how
// safe the saves are: a browser hands a progress file over as a download, asks for one with
// its file picker, and knows whether it promised to keep the site's storage. Installed only
// where there is such a thing (MakeProgressTransfer); elsewhere the menus offer nothing.
class ProgressTransfer : public WorldService {
public:
    enum class Keeping {
        Unknown,   // the browser did not say (yet)
        Kept,      // persistent storage granted: kept until the player clears it
        MayClear,  // the browser may clear it under storage pressure or after a while
    };

    // The text of a progress file (ProgressFile), handed to the player as `fileName`.
    virtual void Offer(const std::string& text, const std::string& fileName) = 0;
    // Asks the player for a progress file; what they chose arrives through TakeChosen.
    virtual void Choose() = 0;
    // The chosen file's text once it was read, each only once; nullopt while there is none.
    virtual std::optional<std::string> TakeChosen() = 0;

    virtual Keeping keeping() const = 0;
    // Outside the home screen this browser deletes a site's storage after days without a
    // visit (Safari on iPhone and iPad): the game added to the home screen keeps it.
    virtual bool homeScreenKeepsSafer() const = 0;
};

// The platform's transfer, or nullptr where there is none (the desktop: --export-progress and
// --import-progress on the command line do it).
std::unique_ptr<ProgressTransfer> MakeProgressTransfer();

}  // namespace pa
