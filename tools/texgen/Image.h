#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace pa::texgen {

// A colour with channels from 0 to 1; painters mix in this form and round once when storing.
using Rgb = glm::vec3;

// An RGB picture, opaque unless made with an alpha channel, top row first (the order PNG files
// use). A picture with alpha starts fully transparent.
class Image {
public:
    enum class Alpha { None, Channel };
    Image(int width, int height, Alpha alpha = Alpha::None);

    int width() const { return width_; }
    int height() const { return height_; }
    int channels() const { return channels_; }
    // y counts rows from the top. Without an alpha channel `alpha` is ignored.
    void Set(int x, int y, Rgb colour, float alpha = 1);
    Rgb Get(int x, int y) const;
    float AlphaAt(int x, int y) const;
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    size_t Index(int x, int y) const;

    int width_;
    int height_;
    int channels_;
    std::vector<std::uint8_t> bytes_;
};

// Throws std::runtime_error naming the file when it cannot be written.
void WritePng(const Image& image, const std::filesystem::path& file);

// Compares a picture on disk with `image`, pixel by pixel. Returns an empty string when they
// match, else why not (missing, unreadable, other size, first differing pixel).
std::string CompareWithFile(const Image& image, const std::filesystem::path& file);

}  // namespace pa::texgen
