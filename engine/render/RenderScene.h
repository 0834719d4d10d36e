#pragma once

#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace pa {

class World;

// What one frame of the 3D scene shows, gathered from the world's components: a view, a light,
// mesh instances, particles and lines. Gathering is separate from drawing, so it is the same
// with or without a GPU.
struct RenderScene {
    bool hasCamera = false;
    Mat4 view{1};
    Vec3 cameraPosition{0};
    Vec3 cameraForward{0, 0, 1};
    float fieldOfView = 60, nearClip = 0.3f, farClip = 500;
    Color clearColor{0.53f, 0.74f, 0.92f, 1};

    bool hasLight = false;
    Vec3 lightDirection{0.3f, -1, 0.4f};  // the way the light travels
    Color lightColor{1, 1, 1, 1};
    float lightIntensity = 1;
    Color ambientColor{0.4f, 0.4f, 0.45f, 1};
    bool shadows = false;
    float shadowStrength = 0.75f;
    float shadowDistance = 45;

    struct Instance {
        const Mesh* mesh = nullptr;
        const Texture* texture = nullptr;  // none: colour alone
        Mat4 model{1};
        Color color;
        Vec2 textureScale{1};
        float emission = 0;
        bool castShadows = true;
        bool receiveShadows = true;
    };
    std::vector<Instance> opaque;
    std::vector<Instance> transparent;  // alpha below 1, drawn after the opaque ones

    struct Billboard {
        Vec3 position;
        float size;
        Color color;
        bool glow = false;  // added to what is behind, not laid over it
    };
    std::vector<Billboard> particles;

    struct Line {
        std::vector<Vec3> points;
        float width;
        Color color;
    };
    std::vector<Line> lines;

    // Gathers the active cameras', lights', mesh renderers', particle systems' and line
    // renderers' state from `world`.
    static RenderScene Gather(const World& world);

    // The scene's view-projection for a picture of `aspect` (width over height).
    Mat4 ViewProjection(float aspect) const;
};

}  // namespace pa
