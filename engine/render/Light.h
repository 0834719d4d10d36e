#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Math.h"

namespace pa {

// The sun: a directional light shining along its object's forward axis, with an ambient term
// for the sides it does not reach. The first active light of the scene is the one used.
class Light : public Component {
public:
    Color color{1, 0.96f, 0.88f, 1};
    float intensity = 1;
    Color ambientColor{0.42f, 0.45f, 0.52f, 1};
    bool shadows = true;
    float shadowStrength = 0.75f;  // 0 no darkening .. 1 shadowed parts get the ambient alone
    float shadowDistance = 45;     // shadows are drawn this far from the camera

    // The direction the light travels, in world space.
    Vec3 direction() const;

    static void Describe(TypeBuilder<Light>& t);
};

}  // namespace pa
