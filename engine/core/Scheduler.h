#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace pa {

class Component;
struct Operation;

// Delayed and repeating calls of components' named operations, in scaled game time.
//
// Calls run in due order, ties in the order they were scheduled. A call scheduled while the
// scheduler is processing waits for the next processing, even with delay 0. A repeating
// schedule runs as often as its interval has come round by then (several times in one long
// frame), so its count in game time does not depend on the frame rate; with interval 0 it runs
// once a processing. Calls of a destroyed component never run.
class Scheduler {
public:
    // Times within this margin of the clock count as due, so that a 0.1 s delay at 60 frames a
    // second is due on the 6th frame despite float sums.
    static constexpr double DueMargin = 1e-5;

    void CallLater(Component& owner, std::string_view operation, double now, float delay);
    void CallRepeating(Component& owner, std::string_view operation, double now, float firstDelay,
                       float interval);
    // Cancels every pending call of `operation` on `owner`; returns how many.
    int Cancel(const Component& owner, std::string_view operation);
    int Cancel(const Component& owner, const Operation& operation);
    bool IsPending(const Component& owner, std::string_view operation) const;
    bool IsPending(const Component& owner, const Operation& operation) const;

    // An engine-internal action (a delayed destroy), dropped if `owner` is destroyed first.
    void After(const Object& owner, double now, float delay, std::function<void()> action);

    // Runs everything due at `now`.
    void Process(double now);

    size_t PendingCount() const { return queue_.size(); }
    void Clear();

private:
    struct Key {
        double due;
        std::uint64_t seq;
        bool operator<(const Key& o) const { return due < o.due || (due == o.due && seq < o.seq); }
    };
    struct Entry {
        std::shared_ptr<detail::Life> owner;
        const Operation* operation = nullptr;  // null for an internal action
        double interval = -1;  // < 0: runs once
        std::function<void()> action;
        bool catchingUp = false;  // a re-armed repeat: may run again in the same processing
    };
    // A component's operation: its life and the operation (one per name in its type).
    using NameKey = std::pair<const void*, const Operation*>;
    struct NameKeyHash {
        size_t operator()(const NameKey& k) const {
            return std::hash<const void*>()(k.first) * 31 + std::hash<const void*>()(k.second);
        }
    };
    using Queue = std::map<Key, Entry>;
    using Names = std::unordered_map<NameKey, std::vector<Key>, NameKeyHash>;

    const Operation& Resolve(const Component& owner, std::string_view operation) const;
    void Insert(Key key, Entry entry);
    void Unindex(const Key& key, const Entry& entry);
    void Recycle(Queue::node_type node);
    void Recycle(Names::node_type node);

    Queue queue_;
    Names byName_;
    // Units postpone a call every frame (cancel, schedule again): the nodes of both maps are
    // kept for the next schedule instead of going back to the heap each time.
    std::vector<Queue::node_type> spareEntries_;
    std::vector<Names::node_type> spareNames_;
    std::uint64_t nextSeq_ = 0;
};

}  // namespace pa
