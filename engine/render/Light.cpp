/*
 * Reads the light's direction from the object's transform at each call, so turning the object
 * turns the light; the settings are plain fields described by name.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"

namespace pa {

Vec3 Light::direction() const { return transform().forward(); }

void Light::Describe(TypeBuilder<Light>& t) {
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
    t.Field("ambientColor", &Light::ambientColor);
    t.Field("shadows", &Light::shadows);
    t.Field("shadowStrength", &Light::shadowStrength);
    t.Field("shadowDistance", &Light::shadowDistance);
}

PA_REGISTER_COMPONENT(Light)

}  // namespace pa
