#pragma once

#include <string>
#include <vector>

namespace pa {

class AdsService;

// Where the window draws the stand-in's ads: clearly marked placeholders, a strip for each
// visible banner and, while a full-screen ad is on screen, a cover with a close button.
// AdsOverlay draws these rectangles and labels over the window's UI each frame and sends a tap
// on `closeButton` to AdsService::CloseOnScreen(); nothing here draws.
//
// Rectangles are in screen pixels, origin at the top left, y growing downwards.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(float px, float py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

struct AdsPlaceholderLayout {
    struct Banner {
        ScreenRect rect;
        std::string label;
    };
    std::vector<Banner> banners;  // drawn in this order, later ones on top

    bool covered = false;  // a full-screen ad is on screen
    ScreenRect cover;
    ScreenRect closeButton;
    std::string coverLabel;

    // `pointScale` is screen pixels per point of ad size (1 on a desktop window).
    static AdsPlaceholderLayout Of(const AdsService& ads, float screenWidth, float screenHeight,
                                   float pointScale = 1);
};

}  // namespace pa
