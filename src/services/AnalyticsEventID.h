#pragma once
// The analytics event ids, in order; an id's name starts the name of the event sent.

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace rg {

enum class AnalyticsEventID {
    TUTORIAL_START_,
    TUTORIAL_COMPLETE_,
    TUTORIAL_STEP_,
    LEVEL_PLAY_,
    LEVEL_P_,
    LEVEL_,
    LEVEL_WIN_,
    LEVEL_LOSE_,
    LEVEL_REVIVE_,
    AD_IMPRESSION,
    AD_VIDEO_SHOW,
    AD_VIDEO_REWARD,
    AD_INTERSTITIAL_LOAD,
    AD_INTERSTITIAL_SHOW,
    AD_BANNER_SHOW,
    LOADING_START,
    LOADING_END,
};

// The id's name as sent, e.g. "TUTORIAL_START_".
inline std::string_view AnalyticsEventNameView(AnalyticsEventID id) {
    static constexpr const char* kNames[] = {
        "TUTORIAL_START_",      "TUTORIAL_COMPLETE_",   "TUTORIAL_STEP_",  "LEVEL_PLAY_",     "LEVEL_P_",
        "LEVEL_",               "LEVEL_WIN_",           "LEVEL_LOSE_",     "LEVEL_REVIVE_",   "AD_IMPRESSION",
        "AD_VIDEO_SHOW",        "AD_VIDEO_REWARD",      "AD_INTERSTITIAL_LOAD", "AD_INTERSTITIAL_SHOW",
        "AD_BANNER_SHOW",       "LOADING_START",        "LOADING_END",
    };
    const auto index = static_cast<std::size_t>(id);
    return index < std::size(kNames) ? kNames[index] : "UNKNOWN_EVENT_";
}
inline std::string AnalyticsEventName(AnalyticsEventID id) { return std::string(AnalyticsEventNameView(id)); }

}  // namespace rg
