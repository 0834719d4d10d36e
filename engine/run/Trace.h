#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/WorldService.h"
#include "engine/core/WorldWatcher.h"
#include "engine/math/Math.h"

namespace pa {

class SceneObject;
class World;

// The run's trace: one JSON object a line of what happened (scenes, objects, sounds, animator
// triggers and states, ad calls, what the UI shows, store reads and writes, the level's story),
// each stamped with the frame number and the game time and nothing from the wall clock, so that
// the same run writes the same trace byte for byte (docs/trace.md).
//
// The engine writes it from its own places; a hook reads
//     if (Trace* trace = Trace::Of(world)) trace->Write("sound.play", {{"clip", path}});
// so a run without a trace pays for one look-up and builds nothing.
class Trace : public WorldService, private WorldWatcher {
public:
    using Fields = nlohmann::ordered_json;

    // Watches `world` (its objects and scenes) from now until it goes.
    Trace(World& world, std::unique_ptr<std::ostream> out);
    ~Trace() override;
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;
    // Installed only for a run that asked for a trace.
    static Trace* Of(const World& world);
    static Trace& Install(World& world, std::unique_ptr<std::ostream> out);

    // One record: {"frame":N,"t":SECONDS,"type":TYPE, ...fields}.
    void Write(std::string_view type, Fields fields = Fields::object());
    // The closing `state` record: every live object's pose and what its components add.
    void WriteState();
    // True while every record so far reached the output.
    bool good() const;

    // An object's path in its scene: names from the root down, joined by '/'.
    static std::string PathOf(const SceneObject& object);
    // Numbers rounded to 1/10000, so a trace reads easily and -0 never shows.
    static double Round(double value);
    static Fields Vector(const Vec3& v);

    // Each frame's start sends the last frame's records on.
    void BeginFrame(World& world) override;

private:
    // What the world reports: objects made while the game runs (a scene's own are counted by
    // its load record), destroyed, and scenes asked for, loaded and failed.
    void ObjectCreated(const SceneObject& object, const SceneObject* original) override;
    void ObjectDestroyed(const SceneObject& object) override;
    void SceneAsked(const std::string& scene) override;
    void SceneLoading(const std::string& scene, std::size_t objects) override;
    void SceneFailed(const std::string& scene, const std::string& error) override;

    World& world_;
    std::unique_ptr<std::ostream> out_;
    bool pending_ = false;
};

// What a component adds to its object's entry in the `state` record (a body's velocity, a
// unit's durability); see Component::TraceState.
class TraceState {
public:
    explicit TraceState(Trace::Fields& entry) : entry_(entry) {}
    void Add(const char* field, double value) { entry_[field] = Trace::Round(value); }
    void Add(const char* field, const Vec3& value) { entry_[field] = Trace::Vector(value); }

private:
    Trace::Fields& entry_;
};

}  // namespace pa
