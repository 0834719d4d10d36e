/*
 * Turns image files, raw RGBA bytes and single colours into textures whose rows are stored
 * bottom-up. The asset loader reads only the header, through DescribeFile, which leaves a decode
 * function in the texture. The first call of pixels() or Complete() runs that function, which
 * loads the whole file through LoadFile and moves its bytes over. The two differ in failure:
 * Complete() throws, while pixels() prints the error and returns an empty array.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include <stb_image.h>

#include "engine/core/AssetLoaders.h"
#include "engine/core/FieldContext.h"
#include "engine/core/ReadFile.h"

namespace pa {

namespace {

std::uint64_t NextTextureId() {
    // Ids start at 1, which leaves 0 free to mean "no texture" where the scene renderer sorts its
    // draws.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

std::shared_ptr<Asset> LoadTextureAsset(const std::filesystem::path& file, const std::string& assetPath) {
    try {
        auto texture = Texture::DescribeFile(file.string());
        texture->path = assetPath;
        return texture;
    } catch (const std::exception& e) {
        throw ContentError(assetPath, "", e.what());
    }
}

}  // namespace

Texture::Texture() : id_(NextTextureId()) {}

// A copy gets an id of its own, so it is cached on the GPU apart from the original. Asking for
// other.pixels() runs a pending decode, so the copy needs no decode function.
Texture::Texture(const Texture& other)
    : Asset(),
      width(other.width),
      height(other.height),
      smooth(other.smooth),
      repeat(other.repeat),
      id_(NextTextureId()),
      pixels_(other.pixels()) {
    path = other.path;
}

std::shared_ptr<Texture> Texture::FromTopDownPixels(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) throw std::invalid_argument("empty picture");
    auto t = std::make_shared<Texture>();
    t->width = width;
    t->height = height;
    const size_t row = static_cast<size_t>(width) * 4;
    t->pixels_.resize(row * static_cast<size_t>(height));
    // The top input row goes last: with height 4, input row 0 lands in stored row 3.
    for (int y = 0; y < height; ++y)
        std::memcpy(&t->pixels_[static_cast<size_t>(height - 1 - y) * row], rgba + static_cast<size_t>(y) * row, row);
    return t;
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, std::uint8_t r, std::uint8_t g,
                                        std::uint8_t b, std::uint8_t a) {
    std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
        rgba[i + 3] = a;
    }
    return FromTopDownPixels(width, height, rgba.data());
}

const std::vector<std::uint8_t>& Texture::pixels() const {
    if (decode_) {
        try {
            Complete();
        } catch (const std::exception& e) {
            // Asked for by the renderer, far from any log: the picture draws plain white.
            std::fprintf(stderr, "error: %s\n", e.what());
        }
    }
    return pixels_;
}

void Texture::Complete() const {
    if (!decode_) return;
    // Taken out of the member before it runs, so a decode that throws is not tried again. The
    // explicit null is needed because a moved-from std::function has an unspecified state.
    auto decode = std::move(decode_);
    decode_ = nullptr;
    try {
        decode(pixels_);
    } catch (const std::exception& e) {
        // Empty pixels make the GL context fall back to its white texture.
        pixels_.clear();
        throw ContentError(path, "", e.what());
    }
}

std::shared_ptr<Texture> Texture::DescribeFile(const std::string& file) {
    int w = 0, h = 0, channels = 0;
    if (!stbi_info(file.c_str(), &w, &h, &channels)) {
        const char* why = stbi_failure_reason();
        throw std::runtime_error("cannot read the picture \"" + file + "\": " + (why ? why : "unknown reason"));
    }
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    t->decode_ = [file, w, h](std::vector<std::uint8_t>& out) {
        auto decoded = LoadFile(file);
        // Width and height were already given out from the header, so pixels of another size would
        // not fit them.
        if (decoded->width != w || decoded->height != h)
            throw std::runtime_error("the picture \"" + file + "\" changed size since it was loaded");
        out = std::move(decoded->pixels_);
    };
    return t;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& file) {
    int w = 0, h = 0, channels = 0;
    std::error_code ec;
    if (const auto size = std::filesystem::file_size(file, ec); !ec && size > MaxMediaFileBytes)
        throw std::runtime_error("cannot read the picture \"" + file + "\": larger than " +
                                 std::to_string(MaxMediaFileBytes) + " bytes");
    // The final 4 asks for RGBA whatever the file holds, as FromTopDownPixels expects.
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        throw std::runtime_error("cannot read the picture \"" + file + "\": " +
                                 (why ? why : "unknown reason"));
    }
    std::shared_ptr<Texture> t;
    // FromTopDownPixels copies the bytes and may throw, so stb's buffer is freed on both paths.
    try {
        t = FromTopDownPixels(w, h, data);
    } catch (...) {
        stbi_image_free(data);
        throw;
    }
    stbi_image_free(data);
    return t;
}

PA_REGISTER_ASSET_LOADER(Texture, "texture", LoadTextureAsset)

}  // namespace pa
