#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Operation.h"
#include "engine/core/Ref.h"

namespace pa {

class Component;
class CloneMap;

// A list of no-argument listeners, called in the order they were added. A listener bound to a
// component is skipped once that component is destroyed. Assigning a new empty Event is the
// reset the game uses ("replace by a new empty event").
class Event {
public:
    // A plain listener that lives as long as the event.
    void AddListener(std::function<void()> listener);
    // A listener that belongs to `owner`: skipped once the owner is destroyed.
    void AddListener(const Component& owner, std::function<void()> listener);
    // A binding from content: call `operation` of `target` by name with `arg`.
    void AddCall(Ref<Component> target, std::string operation, OpArg arg = {});
    void Clear() { listeners_.clear(); }

    // For the content loader, which fills in binding targets once every object exists.
    size_t ListenerSlotCount() const { return listeners_.size(); }
    void SetCallTarget(size_t slot, Ref<Component> target) { listeners_.at(slot).target = std::move(target); }

    void Raise() const;
    void operator()() const { Raise(); }

    // Listeners whose owner or target is still alive.
    size_t ListenerCount() const;

    // Copies the content bindings of `from`, retargeted into a clone. Code listeners are not
    // copied: they belong to the live objects that added them.
    void CopyBindingsFrom(const Event& from, const CloneMap& map);

private:
    struct Listener {
        std::function<void()> call;
        std::shared_ptr<detail::Life> owner;  // empty for a plain listener
        Ref<Component> target;                // content binding
        std::string operation;
        OpArg arg;
        bool isBinding = false;
    };
    std::vector<Listener> listeners_;
};

}  // namespace pa
