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

namespace {
// Enough for every unit of a big fight postponing its call in one frame.
constexpr size_t MaxSpareNodes = 1024;
}  // namespace

void Scheduler::Recycle(Queue::node_type node) {
    if (!node || spareEntries_.size() >= MaxSpareNodes) return;
    node.mapped() = Entry{};  // lets go of the owner and any action now
    spareEntries_.push_back(std::move(node));
}

void Scheduler::Recycle(Names::node_type node) {
    if (!node || spareNames_.size() >= MaxSpareNodes) return;
    node.mapped().clear();
    spareNames_.push_back(std::move(node));
}

void Scheduler::Insert(Key key, Entry entry) {
    if (entry.operation) {
        const NameKey name{entry.owner.get(), entry.operation};
        auto it = byName_.find(name);
        if (it == byName_.end()) {
            if (spareNames_.empty()) {
                it = byName_.try_emplace(name).first;
            } else {
                Names::node_type node = std::move(spareNames_.back());
                spareNames_.pop_back();
                node.key() = name;
                it = byName_.insert(std::move(node)).position;
            }
        }
        it->second.push_back(key);
    }
    if (spareEntries_.empty()) {
        queue_.emplace(key, std::move(entry));
        return;
    }
    Queue::node_type node = std::move(spareEntries_.back());
    spareEntries_.pop_back();
    node.key() = key;
    node.mapped() = std::move(entry);
    queue_.insert(std::move(node));
}

void Scheduler::Unindex(const Key& key, const Entry& entry) {
    if (!entry.operation) return;
    auto it = byName_.find({entry.owner.get(), entry.operation});
    if (it == byName_.end()) return;
    auto& keys = it->second;
    keys.erase(std::remove_if(keys.begin(), keys.end(),
                              [&](const Key& k) { return k.due == key.due && k.seq == key.seq; }),
               keys.end());
    if (keys.empty()) Recycle(byName_.extract(it));
}

void Scheduler::CallLater(Component& owner, std::string_view operation, double now, float delay) {
    const Operation& op = Resolve(owner, operation);
    Insert({now + std::max(0.0f, delay), nextSeq_++}, {owner.life(), &op, -1, nullptr});
}

void Scheduler::CallRepeating(Component& owner, std::string_view operation, double now,
                              float firstDelay, float interval) {
    const Operation& op = Resolve(owner, operation);
    Insert({now + std::max(0.0f, firstDelay), nextSeq_++},
           {owner.life(), &op, std::max(0.0f, interval), nullptr});
}

int Scheduler::Cancel(const Component& owner, std::string_view operation) {
    const Operation* op = owner.type().FindOperation(operation);
    return op ? Cancel(owner, *op) : 0;
}

int Scheduler::Cancel(const Component& owner, const Operation& operation) {
    auto it = byName_.find({owner.life().get(), &operation});
    if (it == byName_.end()) return 0;
    Names::node_type keys = byName_.extract(it);
    int n = 0;
    for (const Key& k : keys.mapped()) {
        Queue::node_type entry = queue_.extract(k);
        if (!entry) continue;
        ++n;
        Recycle(std::move(entry));
    }
    Recycle(std::move(keys));
    return n;
}

bool Scheduler::IsPending(const Component& owner, std::string_view operation) const {
    const Operation* op = owner.type().FindOperation(operation);
    return op && IsPending(owner, *op);
}

bool Scheduler::IsPending(const Component& owner, const Operation& operation) const {
    auto it = byName_.find({owner.life().get(), &operation});
    return it != byName_.end() && !it->second.empty();
}

void Scheduler::After(const Object& owner, double now, float delay, std::function<void()> action) {
    Insert({now + std::max(0.0f, delay), nextSeq_++}, {owner.life(), nullptr, -1, std::move(action)});
}

void Scheduler::Process(double now) {
    // What was scheduled before processing began runs if due, and so does every run of a
    // repeating schedule that falls due by now: a repeating call keeps to its interval in game
    // time however long the frame was, so a fade or a cooldown fill takes as long at 30 frames
    // a second as at 144. Anything else scheduled meanwhile waits for the next processing.
    const std::uint64_t firstNew = nextSeq_;
    auto nextDue = [&] {
        for (auto it = queue_.begin(); it != queue_.end(); ++it) {
            if (it->first.due > now + DueMargin) break;
            if (it->first.seq < firstNew || it->second.catchingUp) return it;
        }
        return queue_.end();
    };
    for (auto it = nextDue(); it != queue_.end(); it = nextDue()) {
        const Key key = it->first;
        Queue::node_type node = queue_.extract(it);
        Entry entry = std::move(node.mapped());
        Recycle(std::move(node));
        Unindex(key, entry);
        if (!entry.owner->target) continue;  // destroyed owner: drop silently
        if (entry.interval >= 0) {
            // Re-arm before running, so that the operation can cancel its own schedule. A
            // schedule of interval 0 runs once a processing.
            Entry again = entry;
            again.catchingUp = entry.interval > 0;
            const double next = entry.interval > 0 ? key.due + entry.interval : std::max(key.due, now);
            Insert({next, nextSeq_++}, std::move(again));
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
