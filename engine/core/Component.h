#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Operation.h"
#include "engine/core/Ref.h"

namespace pa {

class Collider;
class ComponentType;
class SceneObject;
class TraceState;
class Transform;
class World;

// Base of every behaviour. The engine calls the hooks; a component calls back into the engine
// through its object, its world and the helpers below.
//
// Lifecycle: OnCreate when the object is created with its scene or cloned (after the whole tree
// exists); OnEnable / OnDisable whenever it starts or stops being enabled on an active object;
// OnStart once, before its first frame update, the first frame it is enabled on an active
// object; OnUpdate every frame while so; OnTriggerEntry when a collider enters one of its
// object's trigger volumes; OnDestroy once, when it is destroyed.
class Component : public Object {
public:
    ~Component() override = default;

    // The object it is on; always there.
    SceneObject& object() const { return *object_; }
    // Its object's transform.
    Transform& transform() const;
    // Its object's world; throws std::logic_error for a component of a template (see InWorld).
    World& world() const;
    // Whether its object lives in a world (not in a template's tree).
    bool InWorld() const;
    // Its registered type: its name, fields and operations.
    const ComponentType& type() const { return *type_; }

    // Its own enabled flag.
    bool enabled() const { return enabled_; }
    // Sets the flag; on an active object the change brings OnEnable or OnDisable.
    void SetEnabled(bool enabled);
    // True when enabled on an active object: only then do its hooks run.
    bool IsActiveAndEnabled() const;
    // Whether OnStart has run.
    bool started() const { return started_; }

    // Delayed and repeating calls of this component's own operations, by name, in scaled game
    // time. An unknown name throws std::logic_error: it is a programming error.
    void CallLater(std::string_view operation, float delay);
    void CallRepeating(std::string_view operation, float firstDelay, float interval);
    void CancelCalls(std::string_view operation);
    bool IsCallPending(std::string_view operation) const;
    // Runs one of this component's operations now, by name.
    void Invoke(std::string_view operation, const OpArg& arg = {});

    // Look-ups on the same object, its ancestors or its descendants.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Lifecycle hooks.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnTriggerEntry(Collider& /*other*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // What this component adds to its object's entry in a trace's closing state record
    // (TraceState is the run's: engine/run/Trace.h).
    virtual void DescribeState(TraceState& /*state*/) const {}

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class World;
    friend class Scheduler;

    SceneObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;  // OnCreate has run (the object is live in a world)
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable delivered and not yet matched by OnDisable
    // Where the world keeps it in its list of components and of those with a frame update
    // (NoSlot: not there), so that reclaiming it does not walk the lists.
    static constexpr std::uint32_t NoSlot = ~std::uint32_t{0};
    std::uint32_t worldSlot_ = NoSlot;
    std::uint32_t updateSlot_ = NoSlot;
};

}  // namespace pa

// The template look-ups above are defined in SceneObject.h, which needs this class complete.
#include "engine/core/SceneObject.h"
