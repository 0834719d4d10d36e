#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace pa {

// A picture for meshes and UI sprites, kept in memory as RGBA bytes so that the renderer can
// upload it whenever a context exists (and again after a context is lost).
//
// Rows are stored from the bottom of the picture up, the order the GPU samples them in: texture
// coordinate (0, 0) is the picture's lower left corner and (1, 1) its upper right.
class Texture : public Asset {
public:
    Texture();
    Texture(const Texture& other);
    Texture& operator=(const Texture&) = delete;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4
    bool smooth = true;   // linear filtering with mipmaps; false: nearest (pixel art, masks)
    bool repeat = true;   // wrap outside 0..1; false: clamp to the edge

    // Unique for the life of the process; the renderer caches GPU copies by it.
    std::uint64_t id() const { return id_; }

    // From RGBA bytes given top row first, as image files and generators write them.
    static std::shared_ptr<Texture> FromTopDownPixels(int width, int height,
                                                      const std::uint8_t* rgba);
    // One colour, for placeholders and tests.
    static std::shared_ptr<Texture> Solid(int width, int height, std::uint8_t r, std::uint8_t g,
                                          std::uint8_t b, std::uint8_t a = 255);
    // Reads a PNG (or any format stb_image reads). Throws std::runtime_error with the reason.
    static std::shared_ptr<Texture> LoadFile(const std::string& file);

    // The RGBA bytes at (x, y), y counted from the bottom.
    const std::uint8_t* Pixel(int x, int y) const {
        return &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    }

private:
    std::uint64_t id_;
};

using TextureRef = AssetRef<Texture>;

}  // namespace pa
