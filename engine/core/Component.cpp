/*
 * Connects a component to its world: finding it, reporting enabled changes to it, and calling the
 * component's operations by name. Timed calls go to the world's scheduler with its current game
 * time, while Invoke runs the operation at once. Outside a world, scheduling throws, but
 * cancelling does nothing and asking answers false.
 */
#include "engine/core/Component.h"

#include <stdexcept>

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"

namespace pa {

namespace {
// Cancelling or asking about a misspelt operation would otherwise quietly do nothing.
const Operation& RequireOperation(const Component& c, std::string_view operation) {
    const Operation* op = c.type().FindOperation(operation);
    if (!op)
        throw std::logic_error(c.type().name() + " has no operation \"" + std::string(operation) +
                               "\"");
    return *op;
}
}  // namespace

Transform& Component::transform() const { return object_->transform(); }

World& Component::world() const {
    World* w = object_ ? object_->world() : nullptr;
    if (!w) throw std::logic_error(type_->name() + " on \"" + object_->name + "\" is not in a world");
    return *w;
}

bool Component::InWorld() const { return object_ && object_->world(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the notification, so the world sees the new state; outside a world only the
    // flag changes.
    enabled_ = enabled;
    if (InWorld()) world().NotifyEnabledState(*this);
}

// The flag alone is not enough: an enabled component on an inactive object answers false.
bool Component::IsActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

void Component::CallLater(std::string_view operation, float delay) {
    World& w = world();
    w.scheduler().CallLater(*this, operation, w.time().time, delay);
}

void Component::CallRepeating(std::string_view operation, float firstDelay, float interval) {
    World& w = world();
    w.scheduler().CallRepeating(*this, operation, w.time().time, firstDelay, interval);
}

void Component::CancelCalls(std::string_view operation) {
    // Looked up before the world check, so a misspelt name throws even outside a world.
    const Operation& op = RequireOperation(*this, operation);
    if (InWorld()) world().scheduler().Cancel(*this, op);
}

bool Component::IsCallPending(std::string_view operation) const {
    const Operation& op = RequireOperation(*this, operation);
    return InWorld() && world().scheduler().IsPending(*this, op);
}

void Component::Invoke(std::string_view operation, const OpArg& arg) {
    const Operation* op = type_->FindOperation(operation);
    if (!op)
        throw std::logic_error(type_->name() + " has no operation \"" + std::string(operation) + "\"");
    // Runs whether or not the component is enabled or in a world.
    op->invoke(*this, arg);
}

}  // namespace pa
