#pragma once
// The interstitial placements; each name also names its remote on/off setting
// ("TurnOnInter_" + name).

namespace rg {

enum class InterAdType : int {
    NextStation = 0,
    ContinueGame = 1,
    ExitGame = 2,
    NoThankWinLose = 3,
    NextStationChooseBothAbility = 4,
};

// "ContinueGame" for ContinueGame; "?" for a value outside the enumeration.
constexpr const char* InterAdTypeName(InterAdType type) {
    switch (type) {
        case InterAdType::NextStation: return "NextStation";
        case InterAdType::ContinueGame: return "ContinueGame";
        case InterAdType::ExitGame: return "ExitGame";
        case InterAdType::NoThankWinLose: return "NoThankWinLose";
        case InterAdType::NextStationChooseBothAbility: return "NextStationChooseBothAbility";
    }
    return "?";
}

}  // namespace rg
