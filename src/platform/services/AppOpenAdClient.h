#pragma once
// The ad network SDK that serves app-open ads (shown when the app starts or comes back). The
// game loads one ad at a time, keeps it, attaches its event handlers and shows it. Callbacks
// and handlers run on the main thread, from the scene's frame.

#include "platform/services/AdTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rg::platform {

struct AdapterStatus {
    std::string name;
    int state = 0;  // 0 not ready, 1 initialised
    std::string description;
};

// A paid event: `valueMicros` is in millionths of the currency unit.
struct AdValue {
    std::string currencyCode;
    long long valueMicros = 0;
    int precision = 0;
};

enum class ScreenOrientation { Portrait, Landscape };

// Targeting of an ad request; the default request has none.
struct AdRequest {
    std::vector<std::string> keywords;
};

struct AppOpenAdEvents {
    std::function<void()> onClosed;
    std::function<void(const AdError&)> onFailedToPresent;
    std::function<void()> onOpened;
    std::function<void()> onImpressionRecorded;
    std::function<void(const AdValue&)> onPaid;
};

// One loaded app-open ad; it can be shown once.
class AppOpenAd {
public:
    virtual ~AppOpenAd() = default;
    virtual void SetEvents(AppOpenAdEvents events) = 0;
    virtual void Show() = 0;
};

// The outcome of a load: the ad, or the error.
struct AppOpenAdLoad {
    std::unique_ptr<AppOpenAd> ad;
    std::optional<AdError> error;
};

class AppOpenAdClient {
public:
    virtual ~AppOpenAdClient() = default;

    // Whether the app counts as paused while one of the network's ads covers it.
    virtual void SetAppPausedWhileAdShows(bool paused) = 0;
    virtual void Initialize(std::function<void(const std::vector<AdapterStatus>&)> onDone) = 0;
    virtual void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                               std::function<void(AppOpenAdLoad)> onLoaded) = 0;
};

}  // namespace rg::platform
