#pragma once

#include <memory>
#include <ostream>

#include "engine/ads/AdsService.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/LayerTable.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/LinkOpener.h"
#include "engine/render/Renderer.h"
#include "engine/run/RunReport.h"
#include "engine/store/IntStore.h"
#include "engine/ui/UISystem.h"

namespace pa {

class SaveStatus;

// What differs between the places a world is played in: a device's sound or the null back
// end, a store on disk or in memory, the project's layers, who opens web links, what
// vibrates. The defaults are a headless world's.
struct PlayBackends {
    std::unique_ptr<AudioSystem> audio = AudioSystem::CreateNull();
    std::unique_ptr<IntStore> store = IntStore::InMemory();
    LayerTable layers{};
    // The platform's opener with a window (MakeWindowLinkOpener); headless, nobody.
    std::unique_ptr<LinkOpener> links = std::make_unique<HeadlessLinkOpener>();
    // The platform's vibration with a window (MakeWindowHaptics); headless, none.
    std::unique_ptr<Haptics> haptics = std::make_unique<NoHaptics>();
    // Hands the player's hero to the autopilot (--autoplay).
    bool autoplay = false;
    bool newPlayer = false;  // ... as a player on their first levels (--new-player)
    // Where the run's trace goes (--trace, docs/trace.md); none: no trace is kept.
    std::unique_ptr<std::ostream> trace = nullptr;
};

// The services of a world the game is played in, as installed.
struct PlayServices {
    Input& input;
    Renderer& renderer;
    UISystem& ui;
    RunReport& report;
    AudioSystem& audio;
    IntStore& store;
    PhysicsWorld& physics;
    LinkOpener& links;
    Haptics& haptics;
    AdsService& ads;
    SaveStatus& saves;  // how far the store's writes got; its notice lies over the UI
};

// Installs every service of a played world, in the one order their frame hooks must run in
// (docs/engine.md, "Services"). The runtime, the fuzz targets, benchmarks and whole-scene
// tests all set a world up this way; a window attaches afterwards.
PlayServices InstallPlayServices(World& world, PlayBackends backends = {});

}  // namespace pa
