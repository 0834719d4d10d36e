#pragma once

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/LayerTable.h"
#include "engine/core/RunReport.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/LinkOpener.h"
#include "engine/store/IntStore.h"

namespace pa {

// What a world needs for the game to be played in it: the run report, sound, the store,
// physics, a way to open web links and haptics (headless ones unless a window's are given). The runtime, the fuzz targets and whole-scene tests all set a world up this way.
// Input, rendering and the UI come first (before a window attaches), so that the frame hooks
// run in the order they need; call InstallFrontServices for those.
struct PlayServices {
    RunReport& report;
    AudioSystem& audio;
    IntStore& store;
};

void InstallFrontServices(World& world);

PlayServices InstallPlayServices(World& world, std::unique_ptr<AudioSystem> audio,
                                 std::unique_ptr<IntStore> store, const LayerTable& layers,
                                 std::unique_ptr<LinkOpener> links = std::make_unique<HeadlessLinkOpener>(),
                                 std::unique_ptr<Haptics> haptics = std::make_unique<NoHaptics>());

}  // namespace pa
