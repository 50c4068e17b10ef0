#pragma once
// The one door to the advertisements. Declared with the operations the screens call; their
// bodies come with the ads themselves. Until then each call the loading screen makes leaves a
// trace line ("Ads LoadAds"), so the boot can be followed in the log.

#include "core/Singleton.h"
#include "services/OpenAdType.h"

#include "platform/Log.h"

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
};

}  // namespace rg
