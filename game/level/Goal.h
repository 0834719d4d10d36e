#pragma once

#include "engine/core/Event.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace pa::game {

// A goal zone on a trigger volume: reached once, by the first collider of `targetLayers` that
// enters it. Its shines show which state it is in.
class Goal : public Component {
public:
    LayerMask targetLayers;
    // Replaced by an empty event at start-up, so listeners subscribe after it.
    Event goalReached;
    Ref<SceneObject> shineUncompleted;  // optional
    Ref<SceneObject> shineCompleted;    // optional

    bool IsReached() const { return activated; }

    static void Describe(TypeBuilder<Goal>& t);
    void OnStart() override;
    void OnTriggerEntry(Collider& other) override;

private:
    void Activate();

    bool activated = false;
};

}  // namespace pa::game
