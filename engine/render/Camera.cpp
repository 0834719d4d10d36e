/*
 * Turns the object's transform and the lens fields into view and projection matrices, and chains
 * the two to place world points on the screen. The lens fields are limited where they are used,
 * not where they are set.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"

namespace pa {

Mat4 Camera::ViewMatrix() const {
    // Scale is left out: a camera sees the same whatever size its object has.
    const Transform& t = transform();
    Mat4 world = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    float n = std::max(nearClip, 0.001f);
    // Keeps the far plane beyond the near one; equal planes would make the projection divide by
    // zero.
    float f = std::max(farClip, n * 1.001f);
    return glm::perspectiveLH_NO(glm::radians(fov), aspect > 0 ? aspect : 1.0f, n, f);
}

std::optional<Vec2> Camera::WorldToViewport(const Vec3& point, float aspect) const {
    const glm::vec4 clip = ProjectionMatrix(aspect) * ViewMatrix() * glm::vec4(point, 1);
    // Here clip.w is the depth along the forward axis, so points closer than the near plane give
    // none too.
    if (clip.w <= std::max(nearClip, 0.001f)) return std::nullopt;
    const Vec2 ndc = Vec2(clip.x, clip.y) / clip.w;
    // Flips y, as ndc points up: the top centre (0, 1) becomes (0.5, 0).
    return Vec2((ndc.x + 1) * 0.5f, (1 - ndc.y) * 0.5f);
}

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClip", &Camera::nearClip);
    t.Field("farClip", &Camera::farClip);
    t.Field("clearColor", &Camera::clearColor);
}

PA_REGISTER_COMPONENT(Camera)

}  // namespace pa
