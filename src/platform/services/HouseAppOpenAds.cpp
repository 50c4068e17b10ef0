/*
 * Serves app-open ads out of a shared house-ad network. A load request is checked first and then
 * passed to the network, which answers with either an error or a fresh Ad that keeps a reference
 * to the client that made it. The work goes to the network under that client's address, so the
 * destructor can cancel it in one call. An Ad must not be shown once its client is gone.
 */
#include "platform/services/HouseAppOpenAds.h"

#include <cmath>
#include <memory>

namespace rg::platform {

// One loaded ad. Its handlers are copied when it is shown, so the game may drop the ad from
// inside one of them.
class HouseAppOpenAds::Ad final : public AppOpenAd {
public:
    Ad(HouseAppOpenAds& owner) : owner_(owner) {}

    void SetEvents(AppOpenAdEvents events) override { events_ = std::move(events); }

    void Show() override {
        HouseAdNetwork& network = owner_.network_;
        const AppOpenAdEvents events = events_;
        if (shown_) {
            if (events.onFailedToPresent) {
                network.Post(&owner_, [events] {
                    events.onFailedToPresent(AdError{kAlreadyUsed, "this app-open ad was already shown"});
                });
            }
            return;
        }
        // Set before the network is asked, so a second Show fails with kAlreadyUsed even while the
        // first is still opening or after it has failed.
        shown_ = true;
        const AdNetworkSettings& settings = network.settings();
        // Revenue becomes millionths, so 0.0125 gives 12500. Rounding to nearest keeps a product
        // that lands just under a whole number from losing one.
        const AdValue value{.currencyCode = settings.appOpenCurrency,
                            .valueMicros = std::llround(settings.appOpen.revenue * 1e6),
                            .precision = 3};
        HouseAdShowEvents show;
        show.onOpened = [events, value] {
            if (events.onOpened) events.onOpened();
            if (events.onImpressionRecorded) events.onImpressionRecorded();
            if (events.onPaid) events.onPaid(value);
        };
        show.onShowFailed = [events](const AdError& error) {
            if (events.onFailedToPresent) events.onFailedToPresent(error);
        };
        show.onClosed = [events] {
            if (events.onClosed) events.onClosed();
        };
        network.Show(&owner_, AdFormat::AppOpen, "", std::move(show), owner_.pausesApp_);
    }

private:
    HouseAppOpenAds& owner_;
    AppOpenAdEvents events_;
    bool shown_ = false;
};

HouseAppOpenAds::HouseAppOpenAds(HouseAdNetwork& network) : network_(network) {}

HouseAppOpenAds::~HouseAppOpenAds() { network_.CancelAll(this); }

void HouseAppOpenAds::Initialize(std::function<void(const std::vector<AdapterStatus>&)> onDone) {
    network_.After(this, network_.settings().initSeconds, [onDone = std::move(onDone)] {
        if (onDone) onDone({{.name = kAdapterName, .state = 1, .description = "ready"}});
    });
}

void HouseAppOpenAds::LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation,
                                    const AdRequest& /*request*/, std::function<void(AppOpenAdLoad)> onLoaded) {
    // Takes the callback by reference and moves it out, so it may be called once at most and the
    // caller must return right after.
    auto fail = [this, &onLoaded](int code, const char* message) {
        network_.Post(this, [onLoaded = std::move(onLoaded), code, message] {
            if (onLoaded) onLoaded({nullptr, AdError{code, message}});
        });
    };
    // The unit id is checked, never repeated in the error.
    if (adUnitId.empty() || adUnitId != network_.settings().openAdUnitId) {
        fail(kUnknownAdUnit, "unknown app-open ad unit");
        return;
    }
    if (orientation != ScreenOrientation::Portrait) {
        fail(kWrongOrientation, "the house network has portrait app-open ads only");
        return;
    }
    network_.Load(this, AdFormat::AppOpen, [this, onLoaded = std::move(onLoaded)](const std::optional<AdError>& error) {
        // Without a listener no Ad is built, as nobody would own it.
        if (!onLoaded) return;
        if (error) {
            onLoaded({nullptr, *error});
        } else {
            onLoaded({std::make_unique<Ad>(*this), std::nullopt});
        }
    });
}

}  // namespace rg::platform
