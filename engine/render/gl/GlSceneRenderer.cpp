/*
 * Draws a gathered RenderScene with OpenGL in a fixed order: shadow map, opaque meshes,
 * transparent meshes, then lines and particles. Instances are sorted and packed into one float
 * array, where neighbours that share a mesh and texture form a batch, drawn by one instanced call.
 * Mesh buffers are cached by mesh id, filled on first use or when the mesh's version changes, and
 * freed after long disuse. The packing order, the float counts and the attribute locations must
 * change together, because the vertex pointers are worked out from them.
 */
#include "engine/render/gl/GlSceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl/SceneShaders.h"

namespace pa::gl {

namespace {

// Side of the square shadow map in texels. ShadowMatrix snaps to this grid, and the lit shader is
// given 1 / 1024 as the size of a texel.
constexpr GLsizei ShadowMapSize = 1024;
// Batches writes the floats in this order and UploadInstances reads them so: 16 + 4 + 4 = 24
// floats, or 96 bytes.
constexpr size_t InstanceFloats = 24;  // model (16), colour (4), params (4)
constexpr size_t BillboardFloats = 9;  // position (3), uv (2), colour (4)
// A mesh nobody drew for this many frames gives its GPU buffers back.
constexpr std::uint64_t KeepUnusedFrames = 300;

// A 4 x 4 matrix attribute fills four locations, one per column, so Model0 covers 3 to 6 and
// Colour starts at 7.
enum Attribute : GLuint { Position = 0, Normal = 1, UV = 2, Model0 = 3, Colour = 7, Params = 8 };

// The lit and the depth program share these locations, so one vertex array per mesh serves both
// passes.
const std::vector<std::pair<GLuint, const char*>> LitAttributes = {
    {Position, "aPosition"}, {Normal, "aNormal"}, {UV, "aUV"},
    {Model0, "aModel0"},     {Model0 + 1, "aModel1"}, {Model0 + 2, "aModel2"},
    {Model0 + 3, "aModel3"}, {Colour, "aColor"},  {Params, "aParams"}};

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// While a buffer is bound, GL reads the pointer argument of VertexAttribPointer as a byte offset
// into it.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

// The parameter is moved from, so gl is taken from context_, which therefore has to be declared
// before it in the class. A program that does not build or an unusable shadow target ends in an
// exception.
SceneRenderer::SceneRenderer(std::shared_ptr<Context> context)
    : context_(std::move(context)), gl(context_->gl) {
    lit_ = std::make_unique<Program>(gl, "lit", shaders::LitVertex, shaders::LitFragment, LitAttributes);
    depth_ = std::make_unique<Program>(gl, "depth", shaders::DepthVertex, shaders::DepthFragment, LitAttributes);
    gl.GenBuffers(1, &instanceVbo_);
    unlit_ = std::make_unique<Program>(gl, "unlit", shaders::UnlitVertex, shaders::UnlitFragment,
                                       std::vector<std::pair<GLuint, const char*>>{
                                           {Position, "aPosition"}, {UV, "aUV"}, {Colour, "aColor"}});

    gl.GenTextures(1, &shadowMap_);
    gl.BindTexture(GL_TEXTURE_2D, shadowMap_);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, ShadowMapSize, ShadowMapSize, 0,
                  GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // In compare mode a lookup tests a reference depth against the stored one and gives 1 where it
    // is less or equal, meaning nothing lies nearer the light. Linear filtering can then blend
    // neighbouring results into softer edges.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl.GenFramebuffers(1, &shadowFbo_);
    gl.BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    // The target has only a depth attachment, so there is no colour buffer to draw to or read
    // from.
    const GLenum none = GL_NONE;
    gl.DrawBuffers(1, &none);
    gl.ReadBuffer(GL_NONE);
    GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the shadow map target is not usable (status " + std::to_string(status) + ")");

    gl.GenVertexArrays(1, &billboardVao_);
    gl.GenBuffers(1, &billboardVbo_);
    gl.BindVertexArray(billboardVao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
    // Nine floats make a stride of 36 bytes, with the position at byte 0, uv at 12 and colour at
    // 20.
    const GLsizei stride = BillboardFloats * sizeof(float);
    gl.EnableVertexAttribArray(Position);
    gl.VertexAttribPointer(Position, 3, GL_FLOAT, GL_FALSE, stride, Offset(0));
    gl.EnableVertexAttribArray(UV);
    gl.VertexAttribPointer(UV, 2, GL_FLOAT, GL_FALSE, stride, Offset(3 * sizeof(float)));
    gl.EnableVertexAttribArray(Colour);
    gl.VertexAttribPointer(Colour, 4, GL_FLOAT, GL_FALSE, stride, Offset(5 * sizeof(float)));
    gl.BindVertexArray(0);
}

// Like any GL call, these deletions need the context to be current.
SceneRenderer::~SceneRenderer() {
    for (auto& [id, m] : meshes_) {
        gl.DeleteVertexArrays(1, &m.vao);
        gl.DeleteBuffers(1, &m.vbo);
        gl.DeleteBuffers(1, &m.ibo);
    }
    gl.DeleteBuffers(1, &instanceVbo_);
    gl.DeleteBuffers(1, &billboardVbo_);
    gl.DeleteVertexArrays(1, &billboardVao_);
    gl.DeleteFramebuffers(1, &shadowFbo_);
    gl.DeleteTextures(1, &shadowMap_);
}

// Finds or makes the GPU buffers of a mesh. try_emplace adds an entry only for an unknown id, so
// `fresh` separates a first upload, which needs new GL names, from a refill of the existing
// buffers. The lastUsed stamp keeps the entry from being freed at the end of Draw.
SceneRenderer::GpuMesh& SceneRenderer::MeshFor(const Mesh& mesh) {
    auto [it, fresh] = meshes_.try_emplace(mesh.id());
    GpuMesh& g = it->second;
    if (fresh) {
        gl.GenVertexArrays(1, &g.vao);
        gl.GenBuffers(1, &g.vbo);
        gl.GenBuffers(1, &g.ibo);
        Upload(g, mesh);
    } else if (g.version != mesh.version()) {
        Upload(g, mesh);
    }
    g.lastUsed = frame_;
    return g;
}

// Interleaves position, normal and uv as 8 floats per vertex and replaces the contents of both
// buffers. Normals and uvs may be shorter than the positions: the gaps are filled with a normal
// straight up and a uv of zero.
void SceneRenderer::Upload(GpuMesh& g, const Mesh& mesh) {
    const size_t n = mesh.vertexCount();
    std::vector<float> data;
    data.reserve(n * 8);
    for (size_t i = 0; i < n; ++i) {
        Vec3 p = mesh.positions[i];
        Vec3 nrm = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0);
        Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0);
        data.insert(data.end(), {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, uv.x, uv.y});
    }
    // Indices past the vertices would read out of bounds on the GPU: such a mesh draws nothing.
    bool valid = std::all_of(mesh.indices.begin(), mesh.indices.end(), [n](std::uint32_t i) { return i < n; });
    g.indexCount = valid ? static_cast<GLsizei>(mesh.indices.size()) : 0;
    // Recorded for a rejected mesh too, so it is not uploaded again until its version changes.
    g.version = mesh.version();

    gl.BindVertexArray(g.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    // The element buffer binding is part of the vertex array's state. With g.vao bound first, a
    // later draw only has to bind the vertex array to find its indices.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                  mesh.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    gl.EnableVertexAttribArray(Position);
    gl.VertexAttribPointer(Position, 3, GL_FLOAT, GL_FALSE, stride, Offset(0));
    gl.EnableVertexAttribArray(Normal);
    gl.VertexAttribPointer(Normal, 3, GL_FLOAT, GL_FALSE, stride, Offset(3 * sizeof(float)));
    gl.EnableVertexAttribArray(UV);
    gl.VertexAttribPointer(UV, 2, GL_FLOAT, GL_FALSE, stride, Offset(6 * sizeof(float)));
    // The instance attributes are only switched on here; UploadInstances points them at data
    // before a draw. A divisor of 1 advances them once per instance instead of once per vertex.
    for (GLuint a = Model0; a <= Params; ++a) {
        gl.EnableVertexAttribArray(a);
        gl.VertexAttribDivisor(a, 1);
    }
    gl.BindVertexArray(0);
}

// Copies one batch's slice of instanceData_ into the shared instance buffer and points the
// instance attributes at it. The mesh's vertex array must already be bound, since the pointers are
// recorded there. A batch that starts at instance 3 is read from float 3 * 24 = 72, and lands at
// offset 0 of the buffer, so the draw needs no base instance.
void SceneRenderer::UploadInstances(const Batch& batch) {
    gl.BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const GLsizei stride = InstanceFloats * sizeof(float);
    // BufferData gives the buffer fresh contents for this batch; draws already issued still see
    // the old ones.
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(static_cast<size_t>(batch.count) * stride),
                  instanceData_.data() + batch.firstInstance * InstanceFloats, GL_STREAM_DRAW);
    for (GLuint c = 0; c < 4; ++c)
        gl.VertexAttribPointer(Model0 + c, 4, GL_FLOAT, GL_FALSE, stride, Offset(c * 4 * sizeof(float)));
    gl.VertexAttribPointer(Colour, 4, GL_FLOAT, GL_FALSE, stride, Offset(16 * sizeof(float)));
    gl.VertexAttribPointer(Params, 4, GL_FLOAT, GL_FALSE, stride, Offset(20 * sizeof(float)));
}

// Appends the items' data to instanceData_ and returns the runs to draw. Only neighbours are
// merged, so the given order survives, which transparent items depend on. Starting from an empty
// array, items with meshes A, A, B and one texture give two batches: first 0 with count 2, and
// first 2 with count 1. With byTexture false the texture is ignored, and a change of texture does
// not split a run.
std::vector<SceneRenderer::Batch> SceneRenderer::Batches(std::vector<const RenderScene::Instance*> items,
                                                         bool byTexture) {
    std::vector<Batch> batches;
    for (const RenderScene::Instance* i : items) {
        const Texture* texture = byTexture ? i->texture : nullptr;
        // The start counts the instances stored so far, those of earlier calls included, so
        // several lists can share the array.
        if (batches.empty() || batches.back().mesh != i->mesh || batches.back().texture != texture)
            batches.push_back({i->mesh, texture, instanceData_.size() / InstanceFloats, 0});
        ++batches.back().count;
        const float* m = &i->model[0][0];
        // glm keeps a matrix's columns one after another, so these 16 floats match the four column
        // attributes.
        instanceData_.insert(instanceData_.end(), m, m + 16);
        instanceData_.insert(instanceData_.end(), {i->color.r, i->color.g, i->color.b, i->color.a, i->emission,
                                                   i->receiveShadows ? 1.0f : 0.0f, i->textureScale.x,
                                                   i->textureScale.y});
    }
    return batches;
}

// Issues one instanced draw per batch with whatever program is in use, so the caller has to call
// Use() first. The depth pass sets `textured` to false and leaves the texture units alone.
void SceneRenderer::DrawBatches(const std::vector<Batch>& batches, Program& program, bool textured) {
    (void)program;
    for (const Batch& b : batches) {
        GpuMesh& g = MeshFor(*b.mesh);
        // Zero for an empty mesh and for one whose indices were rejected in Upload.
        if (g.indexCount == 0) continue;
        gl.BindVertexArray(g.vao);
        UploadInstances(b);
        if (textured) {
            // Draw leaves unit 1 active with the shadow map on it. Unit 0 must be chosen before
            // TextureFor, which binds a new texture to the active unit while uploading it.
            gl.ActiveTexture(GL_TEXTURE0);
            gl.BindTexture(GL_TEXTURE_2D, b.texture ? context_->TextureFor(*b.texture) : context_->WhiteTexture());
        }
        gl.DrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, b.count);
        ++stats_.drawCalls;
        stats_.instances += b.count;
    }
    gl.BindVertexArray(0);
}

// Builds the light's orthographic view-projection over a square shadowDistance wide. At a distance
// of 45 the radius is 22.5, and the centre lies 18 ahead of the camera unless the view meets the
// ground. Draw and DrawShadowMap each call it with the same scene, so the map is drawn and sampled
// with equal matrices.
Mat4 SceneRenderer::ShadowMatrix(const RenderScene& s) const {
    const float radius = s.shadowDistance * 0.5f;
    Vec3 dir = glm::length(s.lightDirection) > 1e-6f ? glm::normalize(s.lightDirection) : Vec3(0, -1, 0);
    // The shadowed region sits where the player looks: round the point where the view meets the
    // ground, or a little ahead of the camera when it looks up or far away.
    float ahead = radius * 0.8f;
    // The ground is the plane y = 0. From height 10 with a forward y of -0.5 it is met after 20
    // units. The threshold keeps the divisor away from zero, and a camera below the plane gets a
    // negative result and keeps the default.
    if (s.cameraForward.y < -0.05f) {
        float toGround = -s.cameraPosition.y / s.cameraForward.y;
        if (toGround > 0) ahead = std::min(toGround, s.shadowDistance);
    }
    Vec3 centre = s.cameraPosition + s.cameraForward * ahead;
    // lookAt needs an up vector that is not parallel to the view direction, so a nearly vertical
    // light uses z.
    Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    // Placed at the origin rather than the camera, the light's view depends on its direction
    // alone, which holds the texel grid still while the camera moves.
    Mat4 view = glm::lookAtLH(Vec3(0), dir, up);
    // Move the centre in whole shadow-map texels, so shadow edges do not crawl as the camera moves.
    const float texel = 2 * radius / static_cast<float>(ShadowMapSize);
    Vec4 c = view * Vec4(centre, 1);
    // At a shadow distance of 45 a texel is 45 / 1024, about 0.044 units, so smaller camera moves
    // mostly leave the square where it is.
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // Reaching three shadow distances both ways along the light lets casters well outside the lit
    // square still throw shadows into it.
    const float depth = s.shadowDistance * 3;
    Mat4 proj = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius, c.z - depth, c.z + depth);
    return proj * view;
}

// Fills the shadow map with the casters' depth as seen from the light. It returns with the default
// framebuffer bound but the viewport at the map's size and culling off; Draw sets both again
// before the lit pass.
void SceneRenderer::DrawShadowMap(const RenderScene& scene, const std::vector<Batch>& casters) {
    gl.BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    gl.Viewport(0, 0, ShadowMapSize, ShadowMapSize);
    // Clearing depth obeys the depth mask, so writing has to be on first.
    gl.DepthMask(GL_TRUE);
    gl.Clear(GL_DEPTH_BUFFER_BIT);
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, so that rounding does not make a lit
    // surface shadow itself.
    gl.PolygonOffset(2.0f, 4.0f);
    // Both sides cast: planes and open shapes throw shadows too.
    gl.Disable(GL_CULL_FACE);
    depth_->Use();
    depth_->Set("uLightViewProj", ShadowMatrix(scene));
    DrawBatches(casters, *depth_, false);
    gl.Disable(GL_POLYGON_OFFSET_FILL);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::Draw(const RenderScene& scene, Vec2 size) {
    ++frame_;
    stats_ = {};
    // At least one pixel each way, so the aspect ratio below does not divide by zero.
    const GLsizei w = std::max(1, static_cast<int>(size.x)), h = std::max(1, static_cast<int>(size.y));
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.Viewport(0, 0, w, h);
    // The scissor test and the write masks limit Clear as well, so they are reset before it.
    gl.Disable(GL_SCISSOR_TEST);
    gl.DepthMask(GL_TRUE);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const Color& clear = scene.hasCamera ? scene.clearColor : Color{0.08f, 0.09f, 0.11f, 1};
    gl.ClearColor(clear.r, clear.g, clear.b, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!scene.hasCamera) return;

    // Opaque instances grouped by mesh and texture: one draw per group.
    std::vector<const RenderScene::Instance*> opaque;
    opaque.reserve(scene.opaque.size());
    for (const auto& i : scene.opaque) opaque.push_back(&i);
    // Sorting by mesh id, then texture id, puts equal pairs side by side, which is what Batches
    // needs to merge them.
    std::stable_sort(opaque.begin(), opaque.end(), [](auto* a, auto* b) {
        if (a->mesh->id() != b->mesh->id()) return a->mesh->id() < b->mesh->id();
        return (a->texture ? a->texture->id() : 0) < (b->texture ? b->texture->id() : 0);
    });
    // See-through ones from far to near, so what is behind shows through what is in front.
    std::vector<const RenderScene::Instance*> transparent;
    for (const auto& i : scene.transparent) transparent.push_back(&i);
    // Column 3 of the model matrix is its translation, so whole instances are ordered by their
    // origins, not by their nearest surface.
    auto distance = [&](const RenderScene::Instance* i) {
        return glm::length(Vec3(i->model[3]) - scene.cameraPosition);
    };
    std::stable_sort(transparent.begin(), transparent.end(),
                     [&](auto* a, auto* b) { return distance(a) > distance(b); });
    std::vector<const RenderScene::Instance*> casters;
    if (scene.hasLight && scene.shadows) {
        // Picked from the sorted list, so casters stay grouped by mesh and merge even where their
        // textures differ. Transparent instances cast no shadow.
        for (auto* i : opaque)
            if (i->castShadows) casters.push_back(i);
    }

    // One array holds all three lists. Batches refer to it by index, which stays valid when later
    // lists make it grow.
    instanceData_.clear();
    std::vector<Batch> opaqueBatches = Batches(opaque, true);
    std::vector<Batch> transparentBatches = Batches(transparent, true);
    std::vector<Batch> casterBatches = Batches(casters, false);

    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    const bool shadows = !casterBatches.empty();
    Mat4 lightViewProj(1);
    if (shadows) {
        lightViewProj = ShadowMatrix(scene);
        DrawShadowMap(scene, casterBatches);
        gl.Viewport(0, 0, w, h);
    }

    const Mat4 viewProj = scene.ViewProjection(static_cast<float>(w) / static_cast<float>(h));
    lit_->Use();
    lit_->Set("uViewProj", viewProj);
    lit_->Set("uLightViewProj", lightViewProj);
    // Samplers are set to texture unit numbers: unit 0 takes each batch's picture, unit 1 the
    // shadow map.
    lit_->Set("uTexture", 0);
    lit_->Set("uShadowMap", 1);
    // lightDirection is the way the light travels, so it is negated. A near-zero vector cannot be
    // normalised; straight up then matches the straight-down light that ShadowMatrix assumes.
    Vec3 toLight = glm::length(scene.lightDirection) > 1e-6f ? -glm::normalize(scene.lightDirection) : Vec3(0, 1, 0);
    lit_->Set("uToLight", toLight);
    // Without a light the direct part is zero and the ambient part full white.
    lit_->Set("uLightColor", scene.hasLight ? Rgb(scene.lightColor) * scene.lightIntensity : Vec3(0));
    lit_->Set("uAmbient", scene.hasLight ? Rgb(scene.ambientColor) : Vec3(1));
    lit_->Set("uShadowStrength", scene.shadowStrength);
    lit_->Set("uShadows", shadows ? 1 : 0);
    lit_->Set("uShadowTexel", 1.0f / static_cast<float>(ShadowMapSize));
    gl.ActiveTexture(GL_TEXTURE1);
    gl.BindTexture(GL_TEXTURE_2D, shadowMap_);

    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    gl.FrontFace(GL_CCW);
    gl.Disable(GL_BLEND);
    DrawBatches(opaqueBatches, *lit_, true);

    gl.Enable(GL_BLEND);
    // Colours mix by source alpha, while alpha has factors of its own so that an opaque target
    // stays opaque: drawing 0.25 over 1 gives 0.25 + 1 * 0.75 = 1.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are still hidden by opaque ones, but write no depth, so they do not
    // block what is drawn after them.
    gl.DepthMask(GL_FALSE);
    DrawBatches(transparentBatches, *lit_, true);
    // The next frame renders into the shadow map, so it is not left bound for sampling.
    gl.ActiveTexture(GL_TEXTURE1);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.ActiveTexture(GL_TEXTURE0);

    gl.Disable(GL_CULL_FACE);
    DrawBillboards(scene, viewProj);
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_DEPTH_TEST);

    // Meshes nobody drew for a while (destroyed objects, dropped instances) free their buffers.
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // A mesh last drawn in frame 100 is freed in frame 401, the first where the difference
        // exceeds 300. It is uploaded anew if it is drawn again.
        if (frame_ - it->second.lastUsed > KeepUnusedFrames) {
            gl.DeleteVertexArrays(1, &it->second.vao);
            gl.DeleteBuffers(1, &it->second.vbo);
            gl.DeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// Turns lines and particles into quads that face the camera and uploads them together as three
// runs: lines, covering particles, glowing particles. The vertex counts taken between the runs are
// the borders for the draw calls. It relies on the blending, depth test and depth mask set by
// Draw, and changes only the blend function, which it puts back.
void SceneRenderer::DrawBillboards(const RenderScene& scene, const Mat4& viewProj) {
    if (scene.particles.empty() && scene.lines.empty()) return;
    billboardData_.clear();
    // Camera axes in world space, from the view matrix's rows.
    const Vec3 right(scene.view[0][0], scene.view[1][0], scene.view[2][0]);
    const Vec3 up(scene.view[0][1], scene.view[1][1], scene.view[2][1]);
    auto corner = [&](Vec3 p, float u, float v, const Color& c) {
        billboardData_.insert(billboardData_.end(), {p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
    };
    auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Color& col) {
        // a b c d round the quad, as two triangles.
        corner(a, 0, 0, col), corner(b, 1, 0, col), corner(c, 1, 1, col);
        corner(a, 0, 0, col), corner(c, 1, 1, col), corner(d, 0, 1, col);
    };
    // Lines first: particles are usually sparks drawn over them.
    for (const auto& line : scene.lines)
        for (size_t i = 0; i + 1 < line.points.size(); ++i) {
            Vec3 a = line.points[i], b = line.points[i + 1];
            Vec3 along = b - a;
            Vec3 toCamera = scene.cameraPosition - (a + b) * 0.5f;
            // Perpendicular to both the segment and the direction to the camera, so the strip
            // shows the viewer its full width.
            Vec3 side = glm::cross(along, toCamera);
            // A segment of no length, or one pointing straight at the camera, has no such
            // perpendicular; the camera's right axis avoids normalising a zero vector.
            if (glm::length(side) < 1e-6f) side = right;
            side = glm::normalize(side) * (line.width * 0.5f);
            quad(a - side, b - side, b + side, a + side, line.color);
        }
    // A segment adds 6 vertices, so one line of three points makes this 12.
    const size_t lineVertices = billboardData_.size() / BillboardFloats;
    // Called once per kind, so that particles sharing a blend function lie together whatever their
    // order in the scene.
    auto particles = [&](bool glow) {
        for (const auto& p : scene.particles) {
            if (p.glow != glow) continue;
            Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            quad(p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, p.color);
        }
    };
    particles(false);
    const size_t coveringVertices = billboardData_.size() / BillboardFloats;
    particles(true);
    const size_t allVertices = billboardData_.size() / BillboardFloats;

    gl.BindVertexArray(billboardVao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(billboardData_.size() * sizeof(float)),
                  billboardData_.data(), GL_STREAM_DRAW);
    unlit_->Use();
    unlit_->Set("uViewProj", viewProj);
    if (lineVertices > 0) {
        unlit_->Set("uRound", 0);
        gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lineVertices));
        ++stats_.drawCalls;
    }
    if (allVertices > lineVertices) unlit_->Set("uRound", 1);
    if (coveringVertices > lineVertices) {
        gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(lineVertices), static_cast<GLsizei>(coveringVertices - lineVertices));
        ++stats_.drawCalls;
    }
    if (allVertices > coveringVertices) {
        // Glowing ones last, added: they brighten whatever is behind them, in any order.
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(coveringVertices), static_cast<GLsizei>(allVertices - coveringVertices));
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        ++stats_.drawCalls;
    }
    gl.BindVertexArray(0);
}

}  // namespace pa::gl
