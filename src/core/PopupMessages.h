#pragma once
// The fixed texts of the confirmation popup, as keys of the string table (core/Strings.h).

namespace rg {

struct PopupMessages {
    static constexpr const char* NotConnectInternet = "popup.no_internet";
    static constexpr const char* HaveNotVideoAds = "popup.no_video";
    static constexpr const char* ComingSoon = "popup.coming_soon";
    static constexpr const char* ExitGameContent = "exit.content";
    // The notice's own title and button.
    static constexpr const char* NoticeTitle = "popup.notice";
    static constexpr const char* Ok = "popup.ok";
    // Told once when the saved values could not be read, or cannot be written.
    static constexpr const char* SavedProgressUnreadable = "popup.saved_unreadable";
    static constexpr const char* SavingFails = "popup.saving_fails";
};

}  // namespace rg
