#pragma once
// The app-open ad placements; each name also names its remote on/off setting.

namespace rg {

enum class OpenAdType : int {
    OpenApp = 0,
    BackToGame = 1,
};

}  // namespace rg
