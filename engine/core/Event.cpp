/*
 * Keeps code listeners and content bindings in one ordered list, told apart by isBinding. Raise
 * runs a code listener through its stored function and a binding through its target's Invoke,
 * after checking that the owner or target still exists. Dead entries are skipped but not removed,
 * so they go on occupying their slots.
 */
#include "engine/core/Event.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"

namespace pa {

void Event::AddListener(std::function<void()> listener) {
    listeners_.push_back({std::move(listener), nullptr, {}, {}, {}, false});
}

void Event::AddListener(const Component& owner, std::function<void()> listener) {
    listeners_.push_back({std::move(listener), owner.life(), {}, {}, {}, false});
}

void Event::AddCall(Ref<Component> target, std::string operation, OpArg arg) {
    listeners_.push_back({nullptr, nullptr, std::move(target), std::move(operation),
                          std::move(arg), true});
}

void Event::Raise() const {
    // A listener may add listeners or reset this very event; work on a snapshot.
    std::vector<Listener> snapshot = listeners_;
    // Liveness is tested just before each call, so a listener that destroys an owner also silences
    // that owner's later entries in this same raise.
    for (const Listener& l : snapshot) {
        if (l.isBinding) {
            if (Component* c = l.target.get()) c->Invoke(l.operation, l.arg);
        } else if (!l.owner || l.owner->target) {
            l.call();
        }
    }
}

size_t Event::ListenerCount() const {
    size_t n = 0;
    for (const Listener& l : listeners_) {
        if (l.isBinding ? static_cast<bool>(l.target) : (!l.owner || l.owner->target)) ++n;
    }
    return n;
}

void Event::CopyBindingsFrom(const Event& from, const CloneMap& map) {
    listeners_.clear();
    for (const Listener& l : from.listeners_) {
        if (!l.isBinding) continue;
        listeners_.push_back({nullptr, nullptr, map.Remap(l.target), l.operation, l.arg, true});
    }
}

}  // namespace pa
