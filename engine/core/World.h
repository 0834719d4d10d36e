#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/WorldService.h"
#include "engine/core/WorldWatcher.h"
#include "engine/math/Math.h"

namespace pa {

// The running game: the objects of the loaded scene (and the kept ones), the frame loop, the
// scheduler, time, random numbers, the log and the services (physics, rendering, audio...).
//
// One frame, in order: input; fixed physics steps with their trigger entries; OnStart of what
// has not started; OnUpdate of everything enabled and active; delayed and repeating calls that
// are due; reclaiming destroyed objects and a requested scene load; rendering and audio.
class World {
public:
    // Builds the object tree of a scene by name, or throws (ContentError or another exception).
    using SceneSource = std::function<ObjectTree(const std::string& sceneName)>;

    explicit World(std::uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Objects.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Copies `original` (a template's root or a live object) into the world at a world pose,
    // optionally under a parent. OnCreate runs for the copy's components once it is complete.
    SceneObject& Clone(const SceneObject& original, const Vec3& position, const Quat& rotation,
                       SceneObject* parent = nullptr);
    // Copies `original` keeping its local pose, under `parent` or at the root.
    SceneObject& Clone(const SceneObject& original, SceneObject* parent = nullptr);
    // Moves a detached tree into the world and brings it to life.
    std::vector<SceneObject*> Adopt(ObjectTree&& tree);

    // Destroys now, or after `delay` seconds of scaled time: the target (with its descendants)
    // reads as none at once and gets no further callbacks; memory goes at the end of the frame.
    void Destroy(SceneObject& object, float delay = 0);
    void Destroy(Component& component, float delay = 0);

    // Every live object, in creation order.
    std::vector<SceneObject*> Objects() const;
    std::vector<SceneObject*> RootObjects() const;
    SceneObject* FindObject(std::string_view name) const;
    size_t ObjectCount() const;

    // The components of class T that are enabled on active objects.
    template <class T>
    std::vector<T*> FindActive() const {
        std::vector<T*> out;
        for (const Typed& c : OfType(typeid(T), [](Component* any) -> void* { return dynamic_cast<T*>(any); }))
            if (c.component->IsAlive() && c.component->IsActiveAndEnabled()) out.push_back(static_cast<T*>(c.as));
        return out;
    }

    // Scenes.
    void SetSceneSource(SceneSource source) { sceneSource_ = std::move(source); }
    // Replaces the scene at the end of this frame (kept objects stay). A scene that fails to
    // load leaves the current one running and logs the error.
    void LoadScene(std::string name);
    // Replaces the scene now; throws when it cannot be loaded (nothing is changed then).
    void LoadSceneNow(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    const std::string& pendingScene() const { return pendingScene_; }
    // Keeps a root object (and its descendants) alive across scene loads.
    void KeepAcrossScenes(SceneObject& object);
    bool IsKept(const SceneObject& object) const;

    // The frame loop.
    void Frame(float unscaledDeltaTime);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    Random& random() { return random_; }
    Log& log() { return log_; }

    // At most this many fixed physics steps a frame; the time of the rest is dropped and the
    // steps are counted (physicsStepsDropped, which the run report copies into its counter).
    // 0, the default, runs every step, so bodies keep pace with timers however long a frame
    // is. A windowed run sets a limit (docs/physics.md says why).
    void LimitPhysicsSteps(int maxStepsPerFrame);
    int physicsStepLimit() const { return physicsStepLimit_; }
    long long physicsStepsDropped() const { return physicsStepsDropped_; }

    // Asks the runtime to end the run after this frame; ignored where quitting means nothing.
    void Quit() {
        if (canQuit_) quitRequested_ = true;
    }
    bool quitRequested() const { return quitRequested_; }
    // False in a browser tab, which the player closes themselves: menus hide their quit
    // choices then. The runtime says which.
    bool canQuit() const { return canQuit_; }
    void SetCanQuit(bool can) { canQuit_ = can; }

    // Services (docs/engine.md, "Services"). Each is installed once, explicitly; its frame
    // hooks run in installation order, which engine/app/PlayServices fixes for a played world.
    // Installing a second service of the same class throws std::logic_error: both would run
    // their hooks while only the second could be found.
    template <class S>
    S& AddService(std::unique_ptr<S> service) {
        if (!service) throw std::logic_error("installing no " + ServiceName(typeid(S)) + " service");
        if (serviceIndex_.count(typeid(S)))
            throw std::logic_error("this world already has a " + ServiceName(typeid(S)) + " service");
        S& s = *service;
        services_.push_back(std::move(service));
        serviceIndex_[typeid(S)] = &s;
        return s;
    }
    // The installed service of class S, or none. Never installs anything.
    template <class S>
    S* Service() const {
        auto it = serviceIndex_.find(typeid(S));
        return it == serviceIndex_.end() ? nullptr : static_cast<S*>(it->second);
    }
    // The installed service of class S; throws std::logic_error naming it when there is none.
    // What every service's `Of(world)` returns.
    template <class S>
    S& RequireService() const {
        if (S* s = Service<S>()) return *s;
        throw std::logic_error("this world has no " + ServiceName(typeid(S)) +
                               " service (a played world gets its services from InstallPlayServices)");
    }

    // Who records the run (the trace installs itself), or none. Not owned; whoever sets it
    // clears it before it goes.
    void SetWatcher(WorldWatcher* watcher) { watcher_ = watcher; }
    WorldWatcher* watcher() const { return watcher_; }

    // Used by components and objects; not for game code.
    void RegisterComponent(Component& c);
    void NotifyEnabledState(Component& c);

private:
    friend class SceneObject;

    static std::string ServiceName(const std::type_info& type);

    void ForEachService(const std::function<void(WorldService&)>& fn);
    void RunStarts();
    void RunUpdates();
    void StepPhysics();
    void Reclaim();
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void BringToLife(const std::vector<SceneObject*>& objects);
    void ReplaceScene(ObjectTree&& tree, const std::string& name);

    // The components of one type, in world order, as FindActive asks for them every frame (the
    // HUD for the player, cameras for their targets): the type test runs once per change of
    // the world's components instead of over all of them at each call.
    struct Typed {
        Component* component;
        void* as;  // the component as the type asked for
    };
    struct TypedList {
        std::uint64_t version = 0;
        std::vector<Typed> list;
    };
    const std::vector<Typed>& OfType(std::type_index type, void* (*cast)(Component*)) const;

    void CompactLists();

    // What a frame walks is kept in flat lists, in world order, so that a big fight's frame
    // reads them one after another instead of visiting every object: the components that
    // have a frame update, and those not started yet. A reclaimed entry leaves a hole (null)
    // in the lists of objects, components and updaters, found through the slot the entry
    // keeps; the holes are closed up once they are a quarter of a list.
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;
    std::vector<Component*> updaters_;
    std::vector<Component*> unstarted_;
    size_t objectHoles_ = 0, componentHoles_ = 0, updaterHoles_ = 0;
    // Destroyed this frame, reclaimed at its end.
    std::vector<SceneObject*> doomedObjects_;
    std::vector<Component*> doomedComponents_;
    std::uint64_t componentsVersion_ = 1;  // changes whenever components_ does
    mutable std::unordered_map<std::type_index, TypedList> byType_;
    std::vector<std::unique_ptr<WorldService>> services_;
    std::unordered_map<std::type_index, WorldService*> serviceIndex_;
    std::vector<std::shared_ptr<detail::Life>> kept_;
    bool pendingReclaim_ = false;

    Time time_;
    Scheduler scheduler_;
    Random random_;
    Log log_;
    double physicsAccumulator_ = 0;
    int physicsStepLimit_ = 0;
    long long physicsStepsDropped_ = 0;
    SceneSource sceneSource_;
    std::string sceneName_;
    std::string pendingScene_;
    bool quitRequested_ = false;
    bool canQuit_ = true;
    WorldWatcher* watcher_ = nullptr;
};

}  // namespace pa
