#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/render/Texture.h"
#include "engine/ui/Text.h"

struct _TTF_Font;

namespace pa {

// Turns strings into pictures of their glyphs with SDL_ttf and the DejaVu Sans fonts of the
// asset folder (fonts/DejaVuSans.ttf and fonts/DejaVuSans-Bold.ttf): white
// glyphs on transparent, so one picture serves every colour. Pictures are cached by string and
// style and dropped when unused for a while.
class TextRasterizer {
public:
    explicit TextRasterizer(const std::filesystem::path& fontFolder);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // False (with `error` set) when the font library or the font files are not usable.
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    // The picture of `text` at `pixelSize`, wrapped at `wrapWidth` pixels (0: only at line
    // breaks), lines aligned as `alignment` says. None for empty text or on failure.
    std::shared_ptr<const Texture> Render(const std::string& text, int pixelSize, bool bold,
                                          int wrapWidth, TextAlignment alignment);

    // Forgets pictures that went unused for a while; once a frame.
    void EndFrame();

private:
    _TTF_Font* Font(int pixelSize, bool bold);

    using Key = std::tuple<std::string, int, bool, int, int>;
    struct Entry {
        std::shared_ptr<const Texture> texture;
        std::uint64_t lastUsed = 0;
    };
    std::map<Key, Entry> cache_;
    std::map<std::pair<int, bool>, _TTF_Font*> fonts_;
    std::string regularFile_, boldFile_;
    std::uint64_t frame_ = 0;
    bool ok_ = false;
    std::string error_;
};

}  // namespace pa
