#include "engine/render/gl/GlContext.h"

#include "engine/render/MipLevels.h"
#include "engine/render/Texture.h"

namespace pa::gl {

namespace {
// A texture nobody drew for this many frames gives its GPU memory back; it is uploaded again
// if it shows up later.
constexpr std::uint64_t KeepUnusedFrames = 60;
}  // namespace

Context::~Context() { DropGpuCopies(); }

void Context::DropGpuCopies() {
    for (auto& [id, e] : textures_) gl.DeleteTextures(1, &e.name);
    textures_.clear();
    if (white_) gl.DeleteTextures(1, &white_);
    white_ = 0;
}

// An upload leaves the new texture bound on the active unit but a hit binds nothing, so the caller
// must bind the returned name. Wrap and filter are set at upload only; changing them on the
// texture later does not reach an existing copy.
GLuint Context::TextureFor(const Texture& texture) {
    auto it = textures_.find(texture.id());
    if (it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.name;
    }
    // pixels() decodes a file texture here. If that failed the vector is empty, and the draw falls
    // back to white instead of reading past its end.
    if (texture.width <= 0 || texture.height <= 0 ||
        texture.pixels().size() < static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4)
        return WhiteTexture();
    GLuint name = 0;
    gl.GenTextures(1, &name);
    gl.BindTexture(GL_TEXTURE_2D, name);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA,
                  GL_UNSIGNED_BYTE, texture.pixels().data());
    const GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (texture.smooth) {
        // Levels made here rather than by glGenerateMipmap, which a software driver makes slow.
        MipLevel level{texture.width, texture.height, {}};
        const std::uint8_t* above = texture.pixels().data();
        // Runs down to 1 x 1, because a mipmap filter needs the full chain for the texture to be
        // complete.
        for (GLint index = 1; level.width > 1 || level.height > 1; ++index) {
            level = HalveRgba(level.width, level.height, above);
            gl.TexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                          level.pixels.data());
            // The assignment replaced the buffer that above pointed into, so it must point at the
            // new level before the next halving.
            above = level.pixels.data();
        }
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    textures_[texture.id()] = {name, frame_};
    return name;
}

GLuint Context::WhiteTexture() {
    if (white_) return white_;
    // White reads white however it is sampled, so it is sampled the way smooth, repeating
    // pictures are, with a mip chain (2 x 2, then 1 x 1): a software driver compiles a
    // shader anew for every way of sampling it meets, and untextured draws came first.
    const unsigned char pixels[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                      255, 255, 255, 255, 255, 255, 255, 255};
    gl.GenTextures(1, &white_);
    gl.BindTexture(GL_TEXTURE_2D, white_);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    gl.TexImage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return white_;
}

void Context::EndFrame() {
    ++frame_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A copy last used in frame 10 survives while frame_ is at most 70 and goes when it
        // reaches 71.
        if (frame_ - it->second.lastUsed > KeepUnusedFrames) {
            gl.DeleteTextures(1, &it->second.name);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace pa::gl
