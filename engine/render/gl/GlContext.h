#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/render/gl/GlFunctions.h"

namespace pa {
class Texture;
}

namespace pa::gl {

// One live GL context as the renderers see it: its entry points and the GPU copies of
// textures, shared by the 3D renderer and the UI painter. Made by the window once its context
// is current; everything here must be used on that context only.
class Context {
public:
    explicit Context(const Functions& functions) : gl(functions) {}
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    Functions gl;

    // The GPU copy of a texture, uploaded on first use.
    GLuint TextureFor(const Texture& texture);
    // A 1 x 1 white texture, for untextured draws.
    GLuint WhiteTexture();
    // Drops GPU copies that went unused for a while; once a frame.
    void EndFrame();
    // Drops every GPU copy at once: the context lost them (a browser takes a WebGL context
    // away under memory pressure), and each is uploaded again from its texture on next use.
    void DropGpuCopies();

private:
    struct Entry {
        GLuint name = 0;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<std::uint64_t, Entry> textures_;
    GLuint white_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace pa::gl
