/*
 * Builds a field of two opposing sides cloned from one template and times the AI and physics
 * shares of its frames. The constructor sets up the services, ground and units, runs the warm-up
 * frames, then hands the AIs to a driver and clears the clocks. After that each Frame call
 * advances the world once, while the clock services and the driver add to the shared times, which
 * the caller reads when done.
 */
#include "UnitBattle.h"

#include <cmath>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/run/RunReport.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ai/HeroAI.h"
#include "game/units/DamageReceptor.h"
#include "game/units/UnitStats.h"

namespace pa {

namespace {

using battle::Clock;
using battle::PhaseTimes;
using game::HeroAI;

constexpr float Spacing = 3;

class PhysicsClockStart : public WorldService {
public:
    explicit PhysicsClockStart(PhaseTimes& t) : t_(t) {}
    void FixedStep(World&, float) override { t_.stepStart = Clock::now(); }

private:
    // Refers to the times member of Battle, which is declared before the world and so outlives the
    // services the world holds.
    PhaseTimes& t_;
};

class PhysicsClockStop : public WorldService {
public:
    explicit PhysicsClockStop(PhaseTimes& t) : t_(t) {}
    void FixedStep(World&, float) override {
        // Adds up over fixed steps, since a frame may run none or several; stepStart was set
        // earlier in this same step.
        t_.physics += Clock::now() - t_.stepStart;
        ++t_.steps;
    }

private:
    PhaseTimes& t_;
};

// Runs the switched-off AIs' frame updates in one place, with a clock around them.
class AIDriver : public Component {
public:
    std::vector<Ref<HeroAI>> ais;
    PhaseTimes* times = nullptr;
    void OnUpdate() override {
        const auto t0 = Clock::now();
        for (const Ref<HeroAI>& ai : ais)
            if (ai) ai->OnUpdate();
        times->ai += Clock::now() - t0;
    }
};

}  // namespace

Battle::Battle(const std::string& assets, int units, bool withAI) : content_(assets), world_(1) {
    // A stuck unit reports itself every tenth of a second; nobody reads it here.
    world_.log().SetSink([](LogLevel, const std::string&) {});
    world_.AddService(std::make_unique<RunReport>());
    world_.AddService(AudioSystem::CreateNull());
    world_.AddService(std::make_unique<PhysicsClockStart>(times));
    world_.AddService(std::make_unique<PhysicsWorld>(content_.layers()));
    world_.AddService(std::make_unique<PhysicsClockStop>(times));

    const LayerTable& layers = content_.layers();
    const int ground = layers.IndexOf("Ground"), player = layers.IndexOf("Player");
    const LayerMask enemies = LayerMask::Of(layers.IndexOf("Enemy"));
    const LayerMask props = LayerMask::Of(layers.IndexOf("Prop"));

    SceneObject& floor = world_.CreateObject("Ground");
    floor.SetLayer(ground);
    floor.transform().SetPosition(Vec3(0, -0.5f, 0));
    floor.transform().SetLocalScale(Vec3(400, 1, 400));
    floor.AddComponent<BoxCollider>();

    auto grunt = content_.LoadTemplate("templates/enemies/grunt.json");
    // A checkerboard of the two sides: every unit's nearest neighbours are enemies, so all
    // of them are fighting from the first second, however many there are.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(units))));
    // With 200 units there are 15 columns. Unit 17 gets column 2, row 1; the sum 3 is odd, so it
    // joins the player's side at x = (2 - 7.5) * 3 = -16.5.
    for (int i = 0; i < units; ++i) {
        const int column = i % columns, row = i / columns;
        const bool playerSide = (column + row) % 2 == 1;
        const Vec3 at((static_cast<float>(column) - static_cast<float>(columns) / 2) * Spacing, 0,
                      (static_cast<float>(row) - static_cast<float>(columns) / 2) * Spacing);
        SceneObject& unit = world_.Clone(grunt->root(), at, EulerDegrees(0, playerSide ? 180.0f : 0.0f, 0));
        unit.GetComponent<game::DamageReceptor>()->maxDurability = 1e9f;
        HeroAI* ai = unit.GetComponent<HeroAI>();
        if (playerSide) {
            // The player's side, hunting the grunts.
            unit.SetLayer(player);
            ai->targetLayers = enemies;
            unit.GetComponent<game::UnitStats>()->targetLayers = enemies | props;
        }
        if (withAI) ais_.push_back(ai);
        else ai->SetEnabled(false);
    }
    for (int f = 0; f < battle::WarmUpFrames; ++f) world_.Frame(battle::FrameDt);

    if (withAI) {
        auto* driver = world_.CreateObject("AIDriver").AddComponent<AIDriver>();
        driver->times = &times;
        // Each AI is disabled as the driver takes it, or it would update twice a frame, once
        // outside the clock.
        for (HeroAI* ai : ais_) {
            ai->SetEnabled(false);
            driver->ais.emplace_back(ai);
        }
    }
    // Drops the physics time and steps of the warm-up. Assigning in place keeps the clocks'
    // references and the driver's pointer valid.
    times = PhaseTimes{};
}

void Battle::Frame() { world_.Frame(battle::FrameDt); }

}  // namespace pa
