#pragma once

#include "engine/ads/Ad.h"

namespace pa {

// An ad that covers the whole screen until its close button is pressed: the interstitial and
// the rewarded video. A load gives one showing: a shown ad must be loaded again before it can
// be shown again. Only one full-screen ad is on screen at a time.
class FullScreenAd : public Ad {
public:
    // Does nothing unless an ad is ready and the screen is not already covered.
    void Show();
    // What the close button of the displayed ad does.
    void Close();
    bool IsDisplayed() const { return displayed_; }

protected:
    using Ad::Ad;

private:
    bool displayed_ = false;
};

}  // namespace pa
