/*
 * Turns the entries of the ad call log into text for tests and logs. Lines() runs Describe over
 * the records in the order they were added; Describe builds each line from the two name functions
 * and leaves out the parts that do not apply to that call.
 */
#include "engine/ads/AdCallLog.h"

namespace pa {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "Banner";
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::RewardedVideo: return "RewardedVideo";
    }
    // Reached only by a value outside the listed enumerators.
    return "?";
}

const char* AdCallName(AdCall call) {
    switch (call) {
        case AdCall::CreateBanner: return "CreateBanner";
        case AdCall::CreateInterstitial: return "CreateInterstitial";
        case AdCall::GetRewardedVideo: return "GetRewardedVideo";
        case AdCall::BuildRequest: return "BuildRequest";
        case AdCall::Load: return "Load";
        case AdCall::Show: return "Show";
        case AdCall::Hide: return "Hide";
        case AdCall::Close: return "Close";
        case AdCall::Loaded: return "Loaded";
        case AdCall::LoadFailed: return "LoadFailed";
    }
    return "?";
}

// Load counts only for the rewarded video, which is told its unit at each load; banners and
// interstitials got theirs at creation.
bool NamesUnit(const AdCallRecord& r) {
    return r.call == AdCall::CreateBanner || r.call == AdCall::CreateInterstitial ||
           (r.call == AdCall::Load && r.format == AdFormat::RewardedVideo);
}

// A rewarded load gives, for example, "Load RewardedVideo#3 unit=x req=2".
std::string Describe(const AdCallRecord& r) {
    std::string line = AdCallName(r.call);
    if (r.hasAd) line += std::string(" ") + AdFormatName(r.format) + "#" + std::to_string(r.adId);
    if (NamesUnit(r)) line += " unit=" + r.adUnitId;
    if (r.requestId != 0) line += " req=" + std::to_string(r.requestId);
    if (!r.effective) line += " (no effect)";
    return line;
}

std::vector<std::string> AdCallLog::Lines() const {
    std::vector<std::string> out;
    out.reserve(records_.size());
    for (const auto& r : records_) out.push_back(Describe(r));
    return out;
}

}  // namespace pa
