/*
 * Turns a string and its style into a texture through SDL_ttf, keeping opened fonts and finished
 * pictures in two maps. Render tries the picture cache first; on a miss it gets a font,
 * rasterizes, converts the pixels and stores the result. EndFrame advances the counter that dates
 * cache entries, so old pictures go only if it keeps being called. Fonts stay open until
 * destruction.
 */
#include "engine/ui/TextRasterizer.h"

#include <algorithm>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

namespace pa {

namespace {
constexpr std::uint64_t KeepUnusedFrames = 60;
constexpr int MaxPixelSize = 512;

// Relies on the enum's order, left, centre, right within each row: LowerCenter is 7, and 7 % 3
// gives 1.
int HorizontalOf(TextAlignment a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
}  // namespace

TextRasterizer::TextRasterizer(const std::filesystem::path& fontFolder)
    : regularFile_((fontFolder / "DejaVuSans.ttf").string()), boldFile_((fontFolder / "DejaVuSans-Bold.ttf").string()) {
    if (TTF_Init() != 0) {
        error_ = std::string("cannot start the font library: ") + TTF_GetError();
        return;
    }
    ok_ = true;
    // Even a failed probe leaves an entry in fonts_, a null one. That entry tells the destructor
    // that TTF_Init succeeded although ok_ is false.
    if (!Font(16, false)) {
        ok_ = false;
        error_ = std::string("cannot open the font ") + regularFile_ + ": " + TTF_GetError();
    }
}

TextRasterizer::~TextRasterizer() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    // TTF_Init counts: each successful one is matched here.
    if (ok_ || !fonts_.empty()) TTF_Quit();
}

// Failures are stored as null too, so a font that did not open is not tried again. Bold falls back
// to the regular file under the bold key.
TTF_Font* TextRasterizer::Font(int pixelSize, bool bold) {
    auto key = std::make_pair(pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont((bold ? boldFile_ : regularFile_).c_str(), pixelSize);
    if (!font && bold) font = TTF_OpenFont(regularFile_.c_str(), pixelSize);
    fonts_[key] = font;
    return font;
}

std::shared_ptr<const Texture> TextRasterizer::Render(const std::string& text, int pixelSize, bool bold,
                                                      int wrapWidth, TextAlignment alignment) {
    if (!ok_ || text.empty() || pixelSize <= 0) return nullptr;
    pixelSize = std::min(pixelSize, MaxPixelSize);
    // A negative width would become a huge one in the cast to Uint32 below.
    wrapWidth = std::max(wrapWidth, 0);
    // Only the horizontal part of the alignment is in the key, so UpperLeft and LowerLeft share
    // one picture.
    Key key{text, pixelSize, bold, wrapWidth, HorizontalOf(alignment)};
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return nullptr;
    const int h = HorizontalOf(alignment);
    // Alignment is state of the font, which strings of the same size and weight share, so it is
    // set before each rendering.
    TTF_SetFontWrappedAlign(font, h == 0 ? TTF_WRAPPED_ALIGN_LEFT : h == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                                           : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                           static_cast<Uint32>(wrapWidth));
    if (!rendered) return nullptr;
    // SDL_ttf's surfaces are ARGB in native order; the GPU wants RGBA bytes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    std::vector<std::uint8_t> pixels(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may exceed width * 4, while the target buffer
    // has no padding.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    static_cast<size_t>(rgba->w) * 4, &pixels[static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4]);
    SDL_UnlockSurface(rgba);
    auto texture = Texture::FromTopDownPixels(rgba->w, rgba->h, pixels.data());
    SDL_FreeSurface(rgba);
    // Drawn one to one on the pixel grid: no mipmaps, no blur.
    texture->smooth = false;
    texture->repeat = false;
    cache_[key] = {texture, frame_};
    return texture;
}

void TextRasterizer::EndFrame() {
    ++frame_;
    // A picture last used in frame 10 survives frame 70 (60 > 60 is false) and goes at 71. Holders
    // of its shared pointer keep the texture alive.
    std::erase_if(cache_, [this](const auto& e) { return frame_ - e.second.lastUsed > KeepUnusedFrames; });
}

}  // namespace pa
