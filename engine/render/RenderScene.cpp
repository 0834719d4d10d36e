/*
 * Copies what the world's active components show this frame into a plain RenderScene, and builds
 * the matrix that projects it. Gather takes the first active camera and the first active light,
 * leaving the struct's defaults where there is none, then walks the mesh renderers, particle
 * systems and line renderers and skips meshes and lines that would not be seen. ViewProjection
 * works from the gathered fields alone, so it needs no world.
 */
#include "engine/render/RenderScene.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace pa {

namespace {
// Does not clamp t; the caller keeps it within 0..1.
Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

RenderScene RenderScene::Gather(const World& world) {
    RenderScene s;
    if (auto cameras = world.FindActive<Camera>(); !cameras.empty()) {
        const Camera& c = *cameras.front();
        s.hasCamera = true;
        s.view = c.ViewMatrix();
        s.cameraPosition = c.transform().position();
        s.cameraForward = c.transform().forward();
        s.fieldOfView = c.fieldOfView;
        s.nearClip = c.nearClip;
        s.farClip = c.farClip;
        s.clearColor = c.clearColor;
    }
    if (auto lights = world.FindActive<Light>(); !lights.empty()) {
        const Light& l = *lights.front();
        s.hasLight = true;
        s.lightDirection = l.direction();
        s.lightColor = l.color;
        s.lightIntensity = l.intensity;
        s.ambientColor = l.ambientColor;
        s.shadows = l.shadows;
        s.shadowStrength = std::clamp(l.shadowStrength, 0.0f, 1.0f);
        s.shadowDistance = std::max(l.shadowDistance, 1.0f);
    }
    for (const MeshRenderer* m : world.FindActive<MeshRenderer>()) {
        if (m->color.a <= 0) continue;
        Instance i;
        // Mesh and texture are borrowed by raw pointer, so the scene must be drawn while their
        // owners still hold them.
        i.mesh = &m->mesh();
        i.texture = m->texture.get();
        i.model = m->transform().localToWorldMatrix();
        i.color = m->color;
        i.textureScale = m->textureScale;
        i.emission = std::clamp(m->emission, 0.0f, 1.0f);
        i.castShadows = m->castShadows;
        i.receiveShadows = m->receiveShadows;
        (m->color.a < 1 ? s.transparent : s.opaque).push_back(i);
    }
    for (const ParticleSystem* ps : world.FindActive<ParticleSystem>())
        for (const auto& p : ps->particles()) {
            // A particle without a lifetime takes the end colour instead of dividing by zero. Age
            // 0.5 of life 2 gives t = 0.25.
            float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
            s.particles.push_back({p.position, p.size, Lerp(ps->startColor, ps->endColor, t), ps->glow});
        }
    for (const LineRenderer* l : world.FindActive<LineRenderer>())
        if (l->positionCount() >= 2 && l->width > 0 && l->color.a > 0)
            s.lines.push_back({l->positions, l->width, l->color});
    return s;
}

Mat4 RenderScene::ViewProjection(float aspect) const {
    float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    float n = std::max(nearClip, 0.001f);
    // Far must stay beyond near, or the projection divides by zero: near 0.3 with far 0 gives f =
    // 0.3003.
    float f = std::max(farClip, n * 1.001f);
    // Left-handed, with depth from -1 to 1 as OpenGL clips it. The view stands on the right, so it
    // is applied first.
    return glm::perspectiveLH_NO(glm::radians(fov), aspect > 0 ? aspect : 1.0f, n, f) * view;
}

}  // namespace pa
