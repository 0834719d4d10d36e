#pragma once

#include <string>
#include <vector>

#include "engine/ads/AdTypes.h"

namespace pa {

// What happened at the ads service: the calls the game made and the loads that completed.
enum class AdCall {
    CreateBanner,
    CreateInterstitial,
    GetRewardedVideo,
    BuildRequest,
    Load,
    Show,
    Hide,
    Close,
    Loaded,      // a load finished with an ad ready
    LoadFailed,  // a load finished without an ad
};

const char* AdCallName(AdCall call);

struct AdCallRecord {
    double time = 0;      // scaled game time of the frame it happened in
    double realTime = 0;  // unscaled time of that frame
    AdCall call = AdCall::BuildRequest;
    bool hasAd = false;  // false for BuildRequest
    AdFormat format = AdFormat::Banner;
    int adId = 0;
    std::string adUnitId;
    int requestId = 0;  // the request built (BuildRequest) or used (Load); 0 otherwise
    // False when the call changed nothing: a show of an ad that is not ready, a second show
    // of a shown interstitial, a close of what is not displayed.
    bool effective = true;
};

// One line per record, for tests and logs: "Show Banner#1", "Load Interstitial#2 unit=x req=2",
// "Show Interstitial#2 (no effect)".
std::string Describe(const AdCallRecord& record);
// Whether the call is one that names an ad unit (creating a banner or an interstitial, loading
// a rewarded video): its unit id is part of what was called, an empty one included.
bool NamesUnit(const AdCallRecord& record);

// Every call in the order made. Headless runs keep it so that tests can check what the game
// asked for and when.
class AdCallLog {
public:
    void Add(AdCallRecord record) { records_.push_back(std::move(record)); }
    const std::vector<AdCallRecord>& records() const { return records_; }
    std::vector<std::string> Lines() const;
    void Clear() { records_.clear(); }

private:
    std::vector<AdCallRecord> records_;
};

}  // namespace pa
