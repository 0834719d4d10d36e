#pragma once

#include <string>

#include "engine/ads/AdCallLog.h"
#include "engine/ads/AdTypes.h"

namespace pa {

class AdsService;

// Base of the ad objects the ads service hands out. A load completes after the service's load
// delay in real time (a paused game still receives its ads); it fails when the ad unit id is
// empty, as an unknown placement would.
class Ad {
public:
    virtual ~Ad() = default;
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    AdFormat format() const { return format_; }
    int id() const { return id_; }
    const std::string& adUnitId() const { return adUnitId_; }
    // An ad is ready to be shown.
    bool IsLoaded() const { return loaded_; }
    bool IsLoading() const { return loading_; }

protected:
    Ad(AdsService& sdk, AdFormat format, int id, std::string adUnitId);

    // Records the load call and (re)starts the simulated fetch.
    void StartLoad(const AdRequest& request);
    void Record(AdCall call, bool effective = true, int requestId = 0) const;

    AdsService& sdk_;
    std::string adUnitId_;
    bool loaded_ = false;

private:
    friend class AdsService;
    // Run by the service once the fetch is due.
    void FinishLoad();

    AdFormat format_;
    int id_;
    bool loading_ = false;
    double loadDue_ = 0;  // real time
};

}  // namespace pa
