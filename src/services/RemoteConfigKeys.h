#pragma once
// The remote settings that pace the ads. A name is also the setting's key remotely and in the
// saved values; a value is the setting's place in RemoteConfig::infos, so values are fixed.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace rg {

enum class RemoteConfigKeys : int {
    LevelStartShowInter = 0,
    TimeBetween2Inter = 1,
    TimeBetweenInterAndVideoReward = 2,
    TimeBetweenInterAndOpenAds = 3,
    TimeBetween2OpenAds = 4,
    TurnOnInter_NextStation = 5,
    TurnOnInter_ContinueGame = 6,
    TurnOnInter_ExitGame = 7,
    TurnOnInter_NoThankWinLose = 8,
    TurnOnOpenAd_OpenApp = 9,
    TurnOnOpenAd_BackToGame = 10,
    TimeOpenAdsFromBackgroundToForceground = 11,
    TurnOnInter_NextStationChooseBothAbility = 12,
};

inline constexpr int kRemoteConfigKeyCount = 13;

inline constexpr std::array<std::string_view, kRemoteConfigKeyCount> kRemoteConfigKeyNames = {
    "LevelStartShowInter",
    "TimeBetween2Inter",
    "TimeBetweenInterAndVideoReward",
    "TimeBetweenInterAndOpenAds",
    "TimeBetween2OpenAds",
    "TurnOnInter_NextStation",
    "TurnOnInter_ContinueGame",
    "TurnOnInter_ExitGame",
    "TurnOnInter_NoThankWinLose",
    "TurnOnOpenAd_OpenApp",
    "TurnOnOpenAd_BackToGame",
    "TimeOpenAdsFromBackgroundToForceground",
    "TurnOnInter_NextStationChooseBothAbility",
};

// "TimeBetween2Inter" for TimeBetween2Inter; "?" for a value outside the enumeration.
constexpr std::string_view RemoteConfigKeyName(RemoteConfigKeys key) {
    const int value = static_cast<int>(key);
    return value >= 0 && value < kRemoteConfigKeyCount ? kRemoteConfigKeyNames[static_cast<std::size_t>(value)]
                                                       : "?";
}

constexpr std::optional<RemoteConfigKeys> ParseRemoteConfigKey(std::string_view name) {
    for (int i = 0; i < kRemoteConfigKeyCount; ++i) {
        if (kRemoteConfigKeyNames[static_cast<std::size_t>(i)] == name) return static_cast<RemoteConfigKeys>(i);
    }
    return std::nullopt;
}

}  // namespace rg
