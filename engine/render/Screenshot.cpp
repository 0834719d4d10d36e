/*
 * Turns the window's framebuffer into a PNG in two steps, ReadFramebuffer and then WritePng, with
 * the Picture passed between them. PngPathProblem stands apart and tests a path ahead of time
 * without creating anything.
 */
#include "engine/render/Screenshot.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <stb_image_write.h>

#include "engine/render/gl/GlContext.h"

namespace pa {

std::string PngPathProblem(const std::string& path) {
    namespace fs = std::filesystem;
    // With an error code the filesystem calls report failure as false instead of throwing.
    std::error_code ec;
    const fs::path file(path);
    if (fs::is_directory(file, ec)) return "it is a folder";
    fs::path folder = file.parent_path();
    // A bare name such as "out.png" has no parent path and lands in the working directory.
    if (folder.empty()) folder = ".";
    if (!fs::is_directory(folder, ec)) return "the folder " + folder.string() + " does not exist";
    const bool exists = fs::exists(file, ec);
    // An existing file must itself be writable; a new one needs a folder it can be created in.
    if (::access(exists ? file.c_str() : folder.c_str(), W_OK) != 0)
        return std::string(exists ? "the file" : "the folder " + folder.string()) + " cannot be written: " +
               std::strerror(errno);
    return {};
}

Picture ReadFramebuffer(gl::Context& context, int width, int height) {
    Picture p;
    if (width <= 0 || height <= 0) return p;
    p.width = width;
    p.height = height;
    p.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    std::vector<std::uint8_t> bottomUp(p.rgba.size());
    auto& gl = context.gl;
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    // Rows arrive packed at width * 4 bytes, whatever alignment was set before.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL reads from the bottom row up; pictures go top row first.
    const size_t row = static_cast<size_t>(width) * 4;
    // With height 3, picture row 0 comes from GL row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&p.rgba[static_cast<size_t>(y) * row], &bottomUp[static_cast<size_t>(height - 1 - y) * row], row);
    // The window's alpha channel is not part of the picture.
    for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
    return p;
}

bool WritePng(const Picture& picture, const std::string& path, std::string& error) {
    if (picture.width <= 0 || picture.height <= 0) {
        error = "nothing was drawn to save";
        return false;
    }
    // Cleared so that a failure that sets no errno is not explained by an older one.
    errno = 0;
    if (!stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4)) {
        error = "cannot write \"" + path + "\"" + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

}  // namespace pa
