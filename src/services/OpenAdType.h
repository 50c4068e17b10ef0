#pragma once
// The app-open ad placements; each name also names its remote on/off setting.

namespace rg {

enum class OpenAdType : int {
    OpenApp = 0,
    BackToGame = 1,
};

// "OpenApp" for OpenApp, as the log names the placement; "?" outside the enumeration.
constexpr const char* OpenAdPlacementName(OpenAdType type) {
    switch (type) {
        case OpenAdType::OpenApp: return "OpenApp";
        case OpenAdType::BackToGame: return "BackToGame";
    }
    return "?";
}

}  // namespace rg
