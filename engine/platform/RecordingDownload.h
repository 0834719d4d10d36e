#pragma once

#include <memory>
#include <string>

#include "engine/core/WorldService.h"

namespace pa {

class World;

// Hands the player the recording of this run (--record) as a file of their own. In a browser
// the recording lives in the page's memory and goes with the tab, so the pause panel offers it
// as a download. Installed only where a recording can be handed over like that: the panel's
// button (game/menus/RecordingOption) shows only then.
class RecordingDownload : public WorldService {
public:
    // Installed or not, never installs one.
    static RecordingDownload* Find(const World& world);

    virtual void Offer(World& world) = 0;
};

// The platform's, for the recording being written at `path`; none on the desktop, where the
// recording is already a file where the player asked for it.
std::unique_ptr<RecordingDownload> MakeRecordingDownload(const std::string& path);

// A replay of a recording that offered a download: the button is there, laid out and tapped as
// it was, and hands over nothing (the file is what is being played).
class ReplayedRecordingDownload : public RecordingDownload {
public:
    void Offer(World& world) override;
};

}  // namespace pa
