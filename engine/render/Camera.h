#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Math.h"

namespace pa {

// The point of view: the object's position, looking along its forward axis (+z) with its up
// axis up. The first active camera of the scene is the one drawn.
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 500;
    Color clearColor{0.53f, 0.74f, 0.92f, 1};

    // World to camera (left-handed: x right, y up, z forward) and camera to clip space.
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;
    // Where a world point shows on a screen of that aspect, as fractions of its width and height
    // from the top left (outside 0..1 when off screen); none when it lies behind the camera.
    std::optional<Vec2> WorldToViewport(const Vec3& point, float aspect) const;

    static void Describe(TypeBuilder<Camera>& t);
};

}  // namespace pa
