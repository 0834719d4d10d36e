#include "game/menus/Sticky.h"

#include "engine/core/World.h"

namespace pa::game {

void Sticky::Describe(TypeBuilder<Sticky>& t) {
    t.Field("type", &Sticky::type);
    t.Field("createNew", &Sticky::createNew);
    t.Field("returnedEvent", &Sticky::returnedEvent);
    t.Operation("Dispose", &Sticky::Dispose);
}

void Sticky::OnCreate() {
    World& w = world();
    // Marked before deciding, even if this newcomer then yields.
    w.KeepAcrossScenes(object());
    std::vector<Sticky*> found = w.FindActive<Sticky>();
    if (found.size() < 2) return;
    for (Sticky* other : found) {
        if (other == this) continue;
        // The loop goes on after this object decided to go: every other one is judged alike.
        if (!createNew && other->type == type) {
            w.Destroy(object());
            other->returnedEvent.Raise();
        } else {
            w.Destroy(other->object());
        }
    }
}

void Sticky::Dispose() {
    keep = false;
    world().Destroy(object());
}

PA_REGISTER_COMPONENT(Sticky)

}  // namespace pa::game
