#pragma once

namespace pa {

// What the platform a run is played on offers, each asked as the question it answers: code
// that needs to know whether the run can quit asks canQuit, not "is this a browser", and the
// other way round. The desktop's are the defaults; a headless run has them too.
struct PlatformTraits {
    // The game may end itself (a Quit button, Escape on the main menu). A browser tab cannot:
    // the player closes it.
    bool canQuit = true;
    // The asset folder is a folder of this machine, which a replay elsewhere can be pointed at.
    // A browser's is the page's packed copy.
    bool assetFolderOnDisk = true;
    // A file the run writes (the recording) is written beside its place and moved over it once
    // whole. A browser's lives in the page's memory and is handed over as a download.
    bool writesFilesInPlace = true;
    // The menus are a browser tab's (no Quit, the recording's download on the pause panel): an
    // input recording notes it, so that its replay lays the same menus out.
    bool browserMenus = false;

    static constexpr PlatformTraits Desktop() { return {}; }
    static constexpr PlatformTraits Browser() {
        return {.canQuit = false, .assetFolderOnDisk = false, .writesFilesInPlace = false, .browserMenus = true};
    }
};

}  // namespace pa
