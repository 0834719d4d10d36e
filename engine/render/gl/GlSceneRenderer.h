#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/RenderScene.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlProgram.h"

namespace pa::gl {

// Draws a RenderScene with OpenGL ES 3.0: a shadow map from the light, then every mesh lit by
// it, instanced (one draw per mesh and texture, whatever the number of objects), see-through
// meshes back to front, then particles and lines.
class SceneRenderer {
public:
    // Throws std::runtime_error when a shader does not build or the shadow target cannot be made.
    explicit SceneRenderer(std::shared_ptr<Context> context);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws into the current framebuffer, `size` pixels.
    void Draw(const RenderScene& scene, Vec2 size);

    struct Stats {
        int drawCalls = 0;
        int instances = 0;
    };
    const Stats& lastFrame() const { return stats_; }

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
    };
    struct Batch {
        const Mesh* mesh;
        const Texture* texture;
        size_t firstInstance;
        GLsizei count;
    };

    GpuMesh& MeshFor(const Mesh& mesh);
    void Upload(GpuMesh& g, const Mesh& mesh);
    // Uploads a batch's instances to a buffer of their own and points the bound mesh's
    // instance attributes at its start.
    void UploadInstances(const Batch& batch);
    // Appends the instances in batch order to instanceData_ and returns the batches.
    std::vector<Batch> Batches(std::vector<const RenderScene::Instance*> items, bool byTexture);
    void DrawBatches(const std::vector<Batch>& batches, Program& program, bool textured);
    Mat4 ShadowMatrix(const RenderScene& scene) const;
    void DrawShadowMap(const RenderScene& scene, const std::vector<Batch>& casters);
    void DrawBillboards(const RenderScene& scene, const Mat4& viewProj);

    std::shared_ptr<Context> context_;
    const Functions& gl;
    std::unique_ptr<Program> lit_, depth_, unlit_;
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    // Every batch's instances are uploaded to the start of this one buffer before its draw,
    // so the attribute layout a draw sees never changes: a software driver (Mesa's llvmpipe)
    // compiles its vertex stage anew for a new layout, and pointing the attributes at each
    // batch's offset in a buffer of the whole frame cost a compile per new offset, and
    // another buffer per batch one per buffer.
    GLuint instanceVbo_ = 0;
    std::vector<float> instanceData_;
    GLuint shadowFbo_ = 0, shadowMap_ = 0;
    GLuint billboardVao_ = 0, billboardVbo_ = 0;
    std::vector<float> billboardData_;
    std::uint64_t frame_ = 0;
    Stats stats_;
};

}  // namespace pa::gl
