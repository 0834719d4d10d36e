#pragma once

#include <string>

namespace pa {

// The three kinds of advertisement the ads service can fetch and show.
enum class AdFormat { Banner, Interstitial, RewardedVideo };

const char* AdFormatName(AdFormat format);

// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom };

// A banner's size in density-independent points; the standard phone banner is 320 x 50.
struct AdSize {
    int width = 320;
    int height = 50;
    static constexpr AdSize Banner() { return {320, 50}; }
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

// A request for an ad. The game only ever builds plain ones (no targeting, no extras); the id
// lets a recording show which request a load used.
struct AdRequest {
    int id = 0;
};

}  // namespace pa
