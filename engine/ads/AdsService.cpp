#include "engine/ads/AdsService.h"

#include "engine/input/Input.h"

#include "engine/core/World.h"
#include "engine/run/Trace.h"

namespace pa {

namespace {
// Clocks are sums of float frame times: a load due at 0.5 s must arrive on the 30th frame at
// 60 frames a second, not the 31st.
constexpr double DueMargin = 1e-5;
}  // namespace

AdsService::AdsService(float loadDelay) : loadDelay_(loadDelay < 0 ? 0 : loadDelay) {}

AdsService::~AdsService() = default;

void AdsService::TraceCall(Trace& trace, const AdCallRecord& r) {
    Trace::Fields fields = {{"call", AdCallName(r.call)}};
    if (r.hasAd) {
        fields["format"] = AdFormatName(r.format);
        fields["ad"] = r.adId;
    }
    // An empty id is passed on as it is, and so it is written where the call names a unit.
    if (!r.adUnitId.empty() || NamesUnit(r)) fields["unit"] = r.adUnitId;
    if (r.requestId != 0) fields["request"] = r.requestId;
    fields["effective"] = r.effective;
    trace.Write("ad", std::move(fields));
}

AdsService& AdsService::Of(World& world) { return world.RequireService<AdsService>(); }

void AdsService::SyncClock(const World& world) {
    time_ = world.time().time;
    realTime_ = world.time().unscaledTime;
    trace_ = Trace::Of(world);
}

std::shared_ptr<BannerView> AdsService::CreateBanner(const std::string& adUnitId, AdSize size,
                                                     AdPosition position) {
    // Ads of every format draw from one id counter, so an id is unique across formats.
    std::shared_ptr<BannerView> banner(new BannerView(*this, nextAdId_++, adUnitId, size, position));
    ads_.push_back(banner);
    banner->Record(AdCall::CreateBanner);
    return banner;
}

std::shared_ptr<InterstitialAd> AdsService::CreateInterstitial(const std::string& adUnitId) {
    std::shared_ptr<InterstitialAd> ad(new InterstitialAd(*this, nextAdId_++, adUnitId));
    ads_.push_back(ad);
    ad->Record(AdCall::CreateInterstitial);
    return ad;
}

RewardBasedVideoAd& AdsService::RewardBasedVideo() {
    // Created on first use and shared from then on, but the call is recorded each time.
    if (!rewardedVideo_) {
        rewardedVideo_.reset(new RewardBasedVideoAd(*this, nextAdId_++));
        ads_.push_back(rewardedVideo_);
    }
    rewardedVideo_->Record(AdCall::GetRewardedVideo);
    return *rewardedVideo_;
}

AdRequest AdsService::BuildRequest() {
    AdRequest request{nextRequestId_++};
    AdCallRecord r;
    r.call = AdCall::BuildRequest;
    r.requestId = request.id;
    Record(std::move(r));
    return request;
}

// In creation order, which is also the drawing order. The pointers are borrowed from ads_ and own
// nothing.
std::vector<const BannerView*> AdsService::VisibleBanners() const {
    std::vector<const BannerView*> out;
    for (const auto& ad : ads_)
        if (ad->format() == AdFormat::Banner) {
            auto* banner = static_cast<const BannerView*>(ad.get());
            if (banner->IsVisible()) out.push_back(banner);
        }
    return out;
}

void AdsService::CloseOnScreen() {
    if (onScreen_) onScreen_->Close();
}

void AdsService::BeginFrame(World& world) {
    // Must come first: the close and the finished loads below are stamped with this clock, and due
    // times are compared with it.
    SyncClock(world);
    // Escape (a phone's Back button) closes a full-screen ad, as it does in every mobile game.
    if (Input* input = world.Service<Input>(); input && onScreen_) {
        input->Advance(world.time().frameCount);
        if (input->GetKeyDown(Key::Escape)) CloseOnScreen();
    }
    // A load started at 2.0 with a delay of 0.5 is due at 2.5 and also finishes at a clock of
    // 2.499995. FinishLoad adds no ads, so ads_ doesn't change during the loop.
    for (const auto& ad : ads_)
        if (ad->IsLoading() && ad->loadDue_ <= realTime_ + DueMargin) ad->FinishLoad();
}

void AdsService::Record(AdCallRecord record) {
    record.time = time_;
    record.realTime = realTime_;
    // Traced before the move on the next line empties the record.
    if (trace_) TraceCall(*trace_, record);
    calls_.Add(std::move(record));
}

}  // namespace pa
