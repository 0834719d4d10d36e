/*
 * Reads the drawn frame back from the default framebuffer into a top-down RGBA picture, and saves
 * such a picture as PNG through a file that takes the target's place only on commit. The path
 * check stands apart from both: it looks at the file system without writing, so it can run before
 * there is a picture.
 */
#include "engine/render/Screenshot.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include <stb_image_write.h>

#include "engine/core/ReplacingFile.h"
#include "engine/render/gl/GlContext.h"

namespace pa {

std::string PngPathProblem(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path file(path);
    if (fs::is_directory(file, ec)) return "it is a folder";
    fs::path folder = file.parent_path();
    // A bare name such as "shot.png" has no parent path, so the current folder is checked instead.
    if (folder.empty()) folder = ".";
    if (!fs::is_directory(folder, ec)) return "the folder " + folder.string() + " does not exist";
    const bool exists = fs::exists(file, ec);
    // An existing file is tested itself; for a new one the folder must be writable, as the file
    // will be created in it.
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
    // Without padding, rows lie exactly width * 4 bytes apart, as the buffer size and the flip
    // below assume.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL reads from the bottom row up; pictures go top row first.
    const size_t row = static_cast<size_t>(width) * 4;
    // With height 3, picture row 0 takes GL row 2, and row 2 takes GL row 0.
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
    // Written whole beside its place first: a full disk never leaves half a picture, nor loses
    // the file that had the name.
    try {
        ReplacingFile file(path, "screenshot");
        auto write = [](void* context, void* data, int size) {
            static_cast<ReplacingFile*>(context)->write(static_cast<const char*>(data), size);
        };
        // The encoder hands its bytes to the callback; Commit is reached only once it has
        // succeeded.
        if (!stbi_write_png_to_func(write, &file, picture.width, picture.height, 4, picture.rgba.data(),
                                    picture.width * 4)) {
            error = "cannot encode the screenshot \"" + path + "\"";
            return false;
        }
        return file.Commit(error);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace pa
