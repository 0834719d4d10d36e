#pragma once

#include "engine/core/ObjectTree.h"
#include "engine/core/TypeBuilder.h"

namespace pa::game {

// A prop built from parts (child objects with colliders) that falls apart when its
// DamageReceptor dies: every part becomes a rigid body of its own, loses its collider at a
// random moment and the whole prop is gone after fadeOutTime.
class Breakable : public Component {
public:
    float partsMass = 1;
    float fadeOutTime = 5;
    bool isBroken = false;
    TemplateRef deadExplosion;  // optional
    float explosionSize = 1;    // no rule reads it

    void Break();

    static void Describe(TypeBuilder<Breakable>& t);
};

}  // namespace pa::game
