#pragma once

#include <memory>
#include <vector>

#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/UIDrawList.h"

namespace pa {

class Log;

// Paints the UI draw list with OpenGL ES 3.0 over what is already drawn: images (sprites,
// plain colours, fills cut in the fragment shader) and text, in one pass, batching neighbours
// that share a texture.
class GlUIPainter : public UIPainter {
public:
    // Throws std::runtime_error when its shader does not build. Without usable fonts it still
    // draws images and writes one line about the fonts to `log`.
    GlUIPainter(std::shared_ptr<gl::Context> context, const std::filesystem::path& fontFolder, Log& log);
    ~GlUIPainter() override;

    void Paint(const UIDrawList& items, Vec2 screenPixels) override;

private:
    void AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& c, const UIDrawItem* fill);
    void Flush(GLuint texture);

    std::shared_ptr<gl::Context> context_;
    const gl::Functions& gl;
    std::unique_ptr<gl::Program> program_;
    TextRasterizer text_;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<float> vertices_;
};

}  // namespace pa
