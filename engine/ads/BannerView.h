#pragma once

#include "engine/ads/Ad.h"

namespace pa {

// A banner: a strip at the top or bottom of the screen. A freshly loaded banner shows unless
// it was hidden before; a hidden one stays loaded and can be shown again without a new load.
class BannerView : public Ad {
public:
    void LoadAd(const AdRequest& request);
    // Does nothing while no ad is loaded.
    void Show();
    void Hide();

    bool IsVisible() const { return loaded_ && !hidden_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

private:
    friend class AdsService;
    BannerView(AdsService& sdk, int id, std::string adUnitId, AdSize size, AdPosition position);

    AdSize size_;
    AdPosition position_;
    bool hidden_ = false;
};

}  // namespace pa
