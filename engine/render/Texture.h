#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace pa {

// A picture for meshes and UI sprites, kept in memory as RGBA bytes so that the renderer can
// upload it whenever a context exists (and again after a context is lost).
//
// A picture read from a file knows its size from the file's header at load and decodes its
// pixels the first time they are asked for: a headless run never decodes one, and a scene
// that names the blocks of ten levels decodes those that are drawn.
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
    bool smooth = true;   // linear filtering with mipmaps; false: nearest (pixel art, masks)
    bool repeat = true;   // wrap outside 0..1; false: clamp to the edge

    // width * height * 4 bytes, decoded now if they were not yet. Empty when decoding failed;
    // the failure is said once, on the standard error stream, naming the file.
    const std::vector<std::uint8_t>& pixels() const;
    bool IsDecoded() const { return !decode_; }
    // Decodes now; a file that cannot be decoded is a ContentError naming the picture.
    void Complete() const override;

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
    // Reads only the file's header now (throws as LoadFile when it is not a picture); the
    // pixels are decoded on first use.
    static std::shared_ptr<Texture> DescribeFile(const std::string& file);

    // The RGBA bytes at (x, y), y counted from the bottom.
    const std::uint8_t* Pixel(int x, int y) const {
        return &pixels()[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    }

private:
    std::uint64_t id_;
    mutable std::vector<std::uint8_t> pixels_;
    mutable std::function<void(std::vector<std::uint8_t>&)> decode_;
};

using TextureRef = AssetRef<Texture>;

}  // namespace pa
