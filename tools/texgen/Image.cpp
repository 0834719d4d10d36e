/*
 * Holds pictures as tightly packed 8-bit rows, writes them as PNG and checks a file against a
 * freshly painted picture. Set rounds colours to bytes once, and both the writer and the
 * comparison use those same bytes, so a match is exact, with no tolerance.
 */
#include "tools/texgen/Image.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include <stb_image.h>
#include <stb_image_write.h>

namespace pa::texgen {

namespace {

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Image::Image(int width, int height, Alpha alpha)
    : width_(width), height_(height), channels_(alpha == Alpha::Channel ? 4 : 3) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("a picture needs at least one pixel");
    // Widened before multiplying so a large picture cannot overflow int.
    bytes_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels_), 0);
}

// Does no range check; callers keep x and y inside the picture. In a 10-wide picture with alpha,
// (3, 2) is pixel 23 and starts at byte 92.
size_t Image::Index(int x, int y) const {
    return (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) *
           static_cast<size_t>(channels_);
}

void Image::Set(int x, int y, Rgb colour, float alpha) {
    const size_t i = Index(x, y);
    bytes_[i] = ToByte(colour.r);
    bytes_[i + 1] = ToByte(colour.g);
    bytes_[i + 2] = ToByte(colour.b);
    if (channels_ == 4) bytes_[i + 3] = ToByte(alpha);
}

// Returns the stored, rounded value: 0.5 goes in as byte 128 and comes back as about 0.502.
Rgb Image::Get(int x, int y) const {
    const size_t i = Index(x, y);
    return Rgb(bytes_[i], bytes_[i + 1], bytes_[i + 2]) / 255.0f;
}

float Image::AlphaAt(int x, int y) const {
    return channels_ == 4 ? static_cast<float>(bytes_[Index(x, y) + 3]) / 255.0f : 1.0f;
}

void WritePng(const Image& image, const std::filesystem::path& file) {
    // Noise-heavy pictures gain a few percent from the strongest setting, at no cost that matters.
    stbi_write_png_compression_level = 9;
    if (!stbi_write_png(file.string().c_str(), image.width(), image.height(), image.channels(),
                        image.bytes().data(), image.width() * image.channels()))
        throw std::runtime_error("cannot write \"" + file.string() + "\"");
}

std::string CompareWithFile(const Image& image, const std::filesystem::path& file) {
    std::error_code ec;
    // With an error code, a failed lookup reports "missing" instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return "missing";
    int w = 0, h = 0, channels = 0;
    // The last argument converts the pixels to this picture's channel count, while `channels`
    // receives the file's own count. The buffer therefore has the layout of bytes(), and the
    // file's real format can still be checked below.
    std::unique_ptr<stbi_uc, void (*)(void*)> data(
        stbi_load(file.string().c_str(), &w, &h, &channels, image.channels()), stbi_image_free);
    if (!data) {
        const char* why = stbi_failure_reason();
        return std::string("unreadable: ") + (why ? why : "unknown reason");
    }
    // Must come before the byte loop, which is bounded by the expected size alone and would
    // overrun a smaller file's buffer.
    if (w != image.width() || h != image.height())
        return "is " + std::to_string(w) + "x" + std::to_string(h) + ", should be " +
               std::to_string(image.width()) + "x" + std::to_string(image.height());
    // An alpha channel where none should be (or none where one should) is a difference too,
    // though the colours may read back the same.
    if (channels != image.channels())
        return "has " + std::to_string(channels) + " channels, should have " + std::to_string(image.channels());
    const auto& expected = image.bytes();
    for (size_t i = 0; i < expected.size(); ++i)
        if (data.get()[i] != expected[i]) {
            // With 3 channels and a width of 10, byte 75 belongs to pixel 25, reported as (5, 2).
            size_t pixel = i / static_cast<size_t>(image.channels());
            return "differs first at pixel (" + std::to_string(pixel % static_cast<size_t>(w)) + ", " +
                   std::to_string(pixel / static_cast<size_t>(w)) + ")";
        }
    return {};
}

}  // namespace pa::texgen
