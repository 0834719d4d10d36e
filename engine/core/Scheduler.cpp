#include "engine/core/Scheduler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace pa {

const Operation& Scheduler::Resolve(const Component& owner, std::string_view operation) const {
    const Operation* op = owner.type().FindOperation(operation);
    if (!op)
        throw std::logic_error(owner.type().name() + " has no operation \"" +
                               std::string(operation) + "\" to schedule");
    return *op;
}

void Scheduler::Insert(Key key, Entry entry) {
    if (entry.operation) byName_[{entry.owner.get(), entry.name}].push_back(key);
    queue_.emplace(key, std::move(entry));
}

void Scheduler::Unindex(const Key& key, const Entry& entry) {
    if (!entry.operation) return;
    auto it = byName_.find({entry.owner.get(), entry.name});
    if (it == byName_.end()) return;
    auto& keys = it->second;
    keys.erase(std::remove_if(keys.begin(), keys.end(),
                              [&](const Key& k) { return k.due == key.due && k.seq == key.seq; }),
               keys.end());
    if (keys.empty()) byName_.erase(it);
}

void Scheduler::CallLater(Component& owner, std::string_view operation, double now, float delay) {
    const Operation& op = Resolve(owner, operation);
    Insert({now + std::max(0.0f, delay), nextSeq_++},
           {owner.life(), &op, std::string(operation), -1, nullptr});
}

void Scheduler::CallRepeating(Component& owner, std::string_view operation, double now,
                              float firstDelay, float interval) {
    const Operation& op = Resolve(owner, operation);
    Insert({now + std::max(0.0f, firstDelay), nextSeq_++},
           {owner.life(), &op, std::string(operation), std::max(0.0f, interval), nullptr});
}

int Scheduler::Cancel(const Component& owner, std::string_view operation) {
    auto it = byName_.find({owner.life().get(), std::string(operation)});
    if (it == byName_.end()) return 0;
    std::vector<Key> keys = std::move(it->second);
    byName_.erase(it);
    int n = 0;
    for (const Key& k : keys) n += static_cast<int>(queue_.erase(k));
    return n;
}

bool Scheduler::IsPending(const Component& owner, std::string_view operation) const {
    auto it = byName_.find({owner.life().get(), std::string(operation)});
    return it != byName_.end() && !it->second.empty();
}

void Scheduler::After(const Object& owner, double now, float delay, std::function<void()> action) {
    Insert({now + std::max(0.0f, delay), nextSeq_++}, {owner.life(), nullptr, {}, -1, std::move(action)});
}

void Scheduler::Process(double now) {
    // Only what is due and already scheduled when processing begins runs now.
    std::vector<Key> due;
    for (auto& [key, entry] : queue_) {
        if (key.due > now + DueMargin) break;
        due.push_back(key);
    }
    for (const Key& key : due) {
        auto it = queue_.find(key);
        if (it == queue_.end()) continue;  // cancelled meanwhile
        Entry entry = std::move(it->second);
        queue_.erase(it);
        Unindex(key, entry);
        if (!entry.owner->target) continue;  // destroyed owner: drop silently
        if (entry.interval >= 0) {
            // Re-arm before running, so that the operation can cancel its own schedule.
            double next = std::max(key.due + entry.interval, entry.interval > 0 ? key.due : now);
            Insert({next, nextSeq_++}, entry);
        }
        if (entry.operation) {
            auto* component = static_cast<Component*>(entry.owner->target);
            entry.operation->invoke(*component, {});
        } else {
            entry.action();
        }
    }
}

void Scheduler::Clear() {
    queue_.clear();
    byName_.clear();
}

}  // namespace pa
