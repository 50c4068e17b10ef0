#pragma once
// The fixed texts of the confirmation popup.

namespace rg {

struct PopupMessages {
    static constexpr const char* NotConnectInternet =
        "Please check your internet connection and try again!";
    static constexpr const char* HaveNotVideoAds = "Have not video ads available, please try again";
    static constexpr const char* ComingSoon = "Coming Soon!!!\nThank you and please try again!";
    static constexpr const char* ExitGameContent = " ";
    static constexpr const char* SavedProgressUnreadable =
        "Your saved progress could not be read, so the game starts anew.\nThe old file was kept.";
    static constexpr const char* SavingFails =
        "Your progress cannot be saved right now (is the disk full?).\nThe game keeps trying.";
};

}  // namespace rg
