#pragma once

#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace pa::game {

class PlayerControl;

// Shows which foe the hero is locked on to: `marker` (a HUD object that fills nothing, placed
// by its pivot) floats over the target's head while the controls are locked and the hero's own
// AI holds a living target, and is hidden when free. The AI lets a target at the edge of its
// sight go and takes it again from one frame to the next; the marker stays on it through such
// gaps of up to `holdTime`, so it does not flicker.
class LockMarker : public Component {
public:
    Ref<PlayerControl> player;  // optional: the scene's own when not set
    Ref<SceneObject> marker;
    float bob = 6;  // reference pixels up and down, so the eye finds it
    float holdTime = 0.3f;
    // HUD pieces the marker must never hide under (the objective tracker): over one of them,
    // it shows just below it instead, still above the target's column.
    std::vector<Ref<SceneObject>> keepClearOf;

    // What the marker is over now; none while hidden.
    SceneObject* markedTarget() const { return marked_.get(); }

    static void Describe(TypeBuilder<LockMarker>& t);
    void OnUpdate() override;

private:
    // Whether the hero is locked on, and to what (none: the AI has no target this frame).
    std::pair<bool, SceneObject*> LockedTarget() const;
    // Where the marker goes for a point `at` over the target, clear of `keepClearOf`.
    Vec2 ClearOfTheHud(const SceneObject& shown, Vec2 at) const;
    Ref<SceneObject> marked_;
    double lastSeen_ = 0;
};

}  // namespace pa::game
