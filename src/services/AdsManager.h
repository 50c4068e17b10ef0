#pragma once
// The one door to the advertisements. Declared with the operations the screens call; their
// bodies come with the ads themselves.

#include "core/Singleton.h"

namespace rg {

class AdsManager : public Singleton<AdsManager> {
public:
    void LoadOpenAds() {}
    void VisibleBanner() {}
};

}  // namespace rg
