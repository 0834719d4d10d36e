#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pa {

namespace gl {
class Context;
}

// A picture read back from the GPU, top row first, RGBA bytes.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* Pixel(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    }
};

// Reads the current framebuffer (what was drawn this frame, before it is presented).
Picture ReadFramebuffer(gl::Context& context, int width, int height);

// Why a picture could not be written to `path` (a missing or read-only folder, a folder in
// its place); empty when it looks writable. For checking a path before a run that ends with it.
std::string PngPathProblem(const std::string& path);

// Writes a picture as PNG. Returns false and sets `error` when the file cannot be written.
bool WritePng(const Picture& picture, const std::string& path, std::string& error);

}  // namespace pa
