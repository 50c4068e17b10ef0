#pragma once
// What the house-ad network serves and how it behaves, from assets/data/ad_network.json: the
// app key and unit ids the game hands its SDKs, the attribution service's identifiers of the two
// SDKs, and per format the fill rate, the load latency, a failure mode and the card's timing.
// Tests build one in code to make a network that always fills, never fills or fails on show.
// The key and the ids are configuration only: nothing here logs them.
//
//   DataErrors errors;
//   auto settings = AdNetworkSettings::Load(DataFile(AdNetworkSettings::kDataFileName), errors);

#include "platform/JsonReader.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace rg::platform {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

// "banner", "interstitial", "rewarded_video", "app_open": the ad unit names the SDKs report.
std::string_view AdFormatName(AdFormat format);

// How loads or shows of a format go wrong on purpose.
enum class AdFailure {
    None,
    Load,  // every load fails with a network error
    Show,  // loads fill, but showing fails
};

struct AdFormatSettings {
    // Share of loads that come back with an ad (0 to 1); the rest report no fill.
    float fillRate = 1;
    // Seconds of the network's clock a load takes.
    float loadSeconds = 1;
    AdFailure failure = AdFailure::None;
    // Full-screen formats: the countdown before the close button (interstitial, app-open) or
    // before the reward is earned (rewarded).
    float countdownSeconds = 5;
    // What one impression earns: US dollars, or the app-open network's currency.
    double revenue = 0.002;
};

struct AdNetworkSettings {
    static constexpr const char* kDataFileName = "ad_network.json";

    std::string sdkKey;
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string openAdUnitId;
    // The attribution service's identifiers of the mediation SDK and the app-open network.
    std::string mediationRevenueSource = "house_mediation";
    std::string appOpenRevenueSource = "house_app_open";
    // The app-open network pays in this currency.
    std::string appOpenCurrency = "USD";
    // Seconds the SDKs take to initialise.
    float initSeconds = 0.5f;
    // A rewarded video that did not fill is asked for again after this many seconds.
    float rewardedRetrySeconds = 3;
    // Seeds the fill draws, so a seeded run sees the same ads.
    unsigned seed = 1;

    AdFormatSettings banner{.fillRate = 1, .loadSeconds = 0.5f, .countdownSeconds = 0, .revenue = 0.0004};
    AdFormatSettings interstitial{.fillRate = 1, .loadSeconds = 1.5f, .countdownSeconds = 5, .revenue = 0.006};
    AdFormatSettings rewarded{.fillRate = 1, .loadSeconds = 2, .countdownSeconds = 15, .revenue = 0.012};
    AdFormatSettings appOpen{.fillRate = 1, .loadSeconds = 1, .countdownSeconds = 4, .revenue = 0.005};

    const AdFormatSettings& Of(AdFormat format) const;
    AdFormatSettings& Of(AdFormat format);

    // Every problem goes to `errors` as "file: field: what" (a syntax error with its line and
    // column); nullopt when there is any.
    static std::optional<AdNetworkSettings> Load(const std::string& path, DataErrors& errors);
    static std::optional<AdNetworkSettings> Parse(std::string_view text, const std::string& label,
                                                  DataErrors& errors);
    // For `railguard --check-data`: one line per problem, or one OK line; 0 when the file is good.
    // `place` may rewrite the problems before they are written (the app adds line and column).
    static int CheckFile(const std::string& path, std::ostream& out, DataErrors (*place)(DataErrors) = nullptr);
};

}  // namespace rg::platform
