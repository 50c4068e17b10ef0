#pragma once
// The one door to the advertisements. Declared with the operations the screens call; their
// bodies come with the ads themselves. Until then each call the loading screen makes leaves a
// trace line ("Ads LoadAds"), so the boot can be followed in the log.

#include "core/Singleton.h"
#include "services/InterAdType.h"
#include "services/OpenAdType.h"

#include "platform/Log.h"

#include <functional>
#include <string>

namespace rg {

class AdsManager : public Singleton<AdsManager> {
public:
    void LoadOpenAds() {}
    void VisibleBanner() {}
    void LoadAds() { platform::Log::Trace("Ads LoadAds"); }
    void ShowBanner() { platform::Log::Trace("Ads ShowBanner"); }
    void CheckAndShowOpenAds(OpenAdType type) {
        platform::Log::Trace(type == OpenAdType::OpenApp ? "Ads CheckAndShowOpenAds OpenApp"
                                                         : "Ads CheckAndShowOpenAds BackToGame");
    }
    // No interstitial is shown yet; the call only leaves its trace, naming the placement
    // ("Ads CheckAndShowInterstitial ContinueGame").
    void CheckAndShowInterstitial(InterAdType type) {
        platform::Log::Trace(std::string("Ads CheckAndShowInterstitial ") + InterAdTypeName(type));
    }
    // No rewarded video can be shown yet: the request is refused as when no video is available,
    // so `completeAction` (the reward) never runs and `failAction`, when given, runs at once.
    void CheckAndShowVideoReward(const std::function<void()>& /*completeAction*/,
                                 const std::function<void()>& failAction) {
        platform::Log::Trace("Ads CheckAndShowVideoReward: no rewarded video yet");
        if (failAction) failAction();
    }
};

}  // namespace rg
