/*
 * Draws a UI draw list over the default framebuffer in list order, as textured quads with
 * blending. Each item becomes two triangles per quad in a CPU-side vertex array, and text is first
 * rendered to a picture that is drawn like an image. Consecutive quads with the same texture share
 * one draw call; a change of texture sends what has gathered so far. The vertex layout is shared
 * by the constructor, AddQuad, Flush and the shaders, so they have to change together.
 */
#include "engine/ui/GlUIPainter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"

namespace pa {

namespace {

// AddQuad must push exactly this many floats per vertex, as Flush divides by it to get the vertex
// count. The attributes read the first 14.
constexpr size_t VertexFloats = 16;  // position 2, uv 2, colour 4, local 2, fill 4, pad 2

const char* const Vertex = R"(
in vec2 aPosition;
in vec2 aUV;
in vec4 aColor;
in vec2 aLocal;
in vec4 aFill;
uniform mat4 uProjection;
out vec2 vUV;
out vec4 vColor;
out vec2 vLocal;
out vec4 vFill;
void main() {
    vUV = aUV;
    vColor = aColor;
    vLocal = aLocal;
    vFill = aFill;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Fill: x method (0 none, 1 horizontal, 2 vertical, 3 radial), y amount, z origin (0 left,
// 1 right, 2 bottom, 3 top), w clockwise. Local coordinates run 0..1 from the lower left.
const char* const Fragment = R"(
in vec2 vUV;
in vec4 vColor;
in vec2 vLocal;
in vec4 vFill;
uniform sampler2D uTexture;
out vec4 fragColor;
const float TwoPi = 6.28318530718;
void main() {
    int method = int(vFill.x + 0.5);
    float amount = vFill.y;
    int origin = int(vFill.z + 0.5);
    if (method != 0 && amount < 0.99999) {
        float t;
        if (method == 1) {
            t = origin == 1 ? 1.0 - vLocal.x : vLocal.x;
        } else if (method == 2) {
            t = origin == 3 ? 1.0 - vLocal.y : vLocal.y;
        } else {
            vec2 d = vLocal - 0.5;
            float start = origin == 0 ? 3.14159265359 : origin == 1 ? 0.0 : origin == 2 ? -1.57079632679 : 1.57079632679;
            float ccw = mod(atan(d.y, d.x) - start + 2.0 * TwoPi, TwoPi);
            t = (vFill.w > 0.5 ? mod(TwoPi - ccw, TwoPi) : ccw) / TwoPi;
        }
        if (t > amount) discard;
    }
    fragColor = vColor * texture(uTexture, vUV);
}
)";

// With a vertex buffer bound, GL takes the pointer argument as a byte offset into that buffer.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

GlUIPainter::GlUIPainter(std::shared_ptr<gl::Context> context, const std::filesystem::path& fontFolder, Log& log)
    : context_(std::move(context)), gl(context_->gl), text_(fontFolder) {
    // These fixed locations are the indices the attribute loop below counts through.
    program_ = std::make_unique<gl::Program>(
        gl, "ui", Vertex, Fragment,
        std::vector<std::pair<GLuint, const char*>>{
            {0, "aPosition"}, {1, "aUV"}, {2, "aColor"}, {3, "aLocal"}, {4, "aFill"}});
    // A font problem is only a warning, so images can still be drawn.
    if (!text_.ok()) log.Warning("UI text cannot be drawn: " + text_.error());
    gl.GenVertexArrays(1, &vao_);
    gl.GenBuffers(1, &vbo_);
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = VertexFloats * sizeof(float);
    const GLint sizes[5] = {2, 2, 4, 2, 4};
    size_t at = 0;
    // Offsets add up from the sizes: 0, 2, 4, 8 and 10 floats, so aFill starts at byte 40 of a
    // 64-byte vertex. The vertex array remembers the buffer bound at this moment.
    for (GLuint a = 0; a < 5; ++a) {
        gl.EnableVertexAttribArray(a);
        gl.VertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, Offset(at * sizeof(float)));
        at += static_cast<size_t>(sizes[a]);
    }
    gl.BindVertexArray(0);
}

GlUIPainter::~GlUIPainter() {
    gl.DeleteBuffers(1, &vbo_);
    gl.DeleteVertexArrays(1, &vao_);
}

void GlUIPainter::AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& c, const UIDrawItem* fill) {
    float method = 0, amount = 1, origin = 0, clockwise = 1;
    // Without a fill, method 0 makes the shader keep every pixel. Otherwise the enum values travel
    // as floats and must agree with the numbers in the fragment shader. A horizontal fill of 0.3
    // from the left on a 200-pixel-wide image keeps the first 60 pixels.
    if (fill) {
        method = static_cast<float>(fill->fillMethod);
        amount = fill->fillAmount;
        origin = static_cast<float>(fill->fillOrigin);
        clockwise = fill->fillClockwise ? 1.0f : 0.0f;
    }
    // Screen y runs down; texture and local coordinates run up.
    auto vertex = [&](float x, float y, float u, float v, float lx, float ly) {
        vertices_.insert(vertices_.end(), {x, y, u, v, c.r, c.g, c.b, c.a, lx, ly, method, amount, origin,
                                           clockwise, 0, 0});
    };
    // Two triangles share the diagonal from min to max. The top edge, min.y, takes uvMax.y and
    // local y 1.
    vertex(min.x, min.y, uvMin.x, uvMax.y, 0, 1);
    vertex(max.x, min.y, uvMax.x, uvMax.y, 1, 1);
    vertex(max.x, max.y, uvMax.x, uvMin.y, 1, 0);
    vertex(min.x, min.y, uvMin.x, uvMax.y, 0, 1);
    vertex(max.x, max.y, uvMax.x, uvMin.y, 1, 0);
    vertex(min.x, max.y, uvMin.x, uvMin.y, 0, 0);
}

// Expects Paint to have bound the vertex array and buffer. One quad is 96 floats, hence 6
// vertices. Clearing the array starts the next batch.
void GlUIPainter::Flush(GLuint texture) {
    if (vertices_.empty()) return;
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                  GL_STREAM_DRAW);
    gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / VertexFloats));
    vertices_.clear();
}

void GlUIPainter::Paint(const UIDrawList& items, Vec2 screen) {
    // Placed before the empty check so that it runs on each Paint, even with nothing to draw.
    text_.EndFrame();
    if (items.empty()) return;
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.Viewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    // List order alone decides what covers what, so depth testing is off. Culling is off because
    // the downward y axis flips the triangles' winding.
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    // Alpha has its own source factor of one, so coverage adds up properly: alpha 0.5 over an
    // empty target gives 0.5, where the colour factors would give 0.25.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_->Use();
    // Passing screen.y as the bottom and 0 as the top puts the origin in the upper left, with one
    // unit per pixel.
    program_->Set("uProjection", glm::ortho(0.0f, screen.x, screen.y, 0.0f, -1.0f, 1.0f));
    program_->Set("uTexture", 0);
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);

    GLuint current = 0;
    // Must be called before the item's quads are added, or they would be drawn with the previous
    // texture. The first call flushes an empty array, which does nothing.
    auto use = [&](GLuint texture) {
        if (texture != current) {
            Flush(current);
            current = texture;
        }
    };
    for (const UIDrawItem& item : items) {
        if (item.kind == UIDrawItem::Kind::Image) {
            use(item.texture ? context_->TextureFor(*item.texture) : context_->WhiteTexture());
            AddQuad(item.min, item.max, item.uvMin, item.uvMax, item.color, &item);
            continue;
        }
        const int pixels = static_cast<int>(std::lround(item.fontPixels));
        // 0 stands for no wrapping, so a wrapped box narrower than one pixel is raised to 1.
        const int wrap = item.wrap ? std::max(1, static_cast<int>(item.max.x - item.min.x)) : 0;
        auto picture = text_.Render(item.text, pixels, item.bold, wrap, item.alignment);
        if (!picture) continue;
        use(context_->TextureFor(*picture));
        const Vec2 size(static_cast<float>(picture->width), static_cast<float>(picture->height));
        // The alignment is read as a cell of a 3 x 3 grid, row by row: 5 gives column 2 and row 1,
        // so fx is 1 (right) and fy is 0.5 (middle).
        const int a = static_cast<int>(item.alignment);
        const float fx = static_cast<float>(a % 3) * 0.5f, fy = static_cast<float>(a / 3) * 0.5f;
        // Whole pixels keep the glyphs crisp.
        Vec2 at(std::round(item.min.x + (item.max.x - item.min.x - size.x) * fx),
                std::round(item.min.y + (item.max.y - item.min.y - size.y) * fy));
        // Added before the text so that the text covers it. A 24-pixel font gives 24 / 16 = 1.5,
        // rounded to an offset of 2 pixels; small fonts still get 1.
        if (item.shadow) {
            float offset = std::max(1.0f, std::round(item.fontPixels / 16));
            AddQuad(at + Vec2(offset), at + Vec2(offset) + size, Vec2(0), Vec2(1),
                    Color{0, 0, 0, item.color.a * 0.6f}, nullptr);
        }
        AddQuad(at, at + size, Vec2(0), Vec2(1), item.color, nullptr);
    }
    // The last batch has no texture change after it to send it.
    Flush(current);
    gl.BindVertexArray(0);
    gl.Disable(GL_BLEND);
}

}  // namespace pa
