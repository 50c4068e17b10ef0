#pragma once
// Holds every screen, popup and in-level element of the game and offers the few operations that
// cross screens: the switch between the home screen and the in-level screen (never both shown),
// the ability choice, the revival offer, the exit-level question, the touch barrier, the loading
// banner and the level label. Its start opens the first loading screen, which boots the game.
// Every reference is scene data; an operation whose reference is missing logs it and skips it.
//
// The barrier and the banner are plain on/off states with no counter: the last call wins.

#include "core/Singleton.h"
#include "progression/AbilityGiftEndCheckpoint.h"
#include "progression/SelectAbilityPopup.h"
#include "ui/CountdownPause.h"
#include "ui/Home.h"
#include "ui/InGamePopup.h"
#include "ui/LoadingUi.h"
#include "ui/Pause.h"
#include "ui/Popup.h"
#include "ui/Revival.h"
#include "ui/WinPopup.h"

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Text.h"

#include <functional>

namespace rg {

class UiManager : public Singleton<UiManager> {
public:
    platform::Ref<platform::FloatingJoystick> joystick;
    platform::Ref<LoadingUi> loadingUi;
    platform::Ref<platform::Text> levelText;
    platform::Ref<Home> homePage;
    platform::Ref<InGamePopup> inGamePopup;
    platform::Ref<SelectAbilityPopup> selectAbilityPopup;
    platform::Ref<WinPopup> winPopup;
    platform::Ref<Revival> revivalPopup;
    platform::Ref<AbilityGiftEndCheckpoint> abilityGiftEndCheckpoint;
    platform::Ref<Popup> confirmPopup;
    platform::Ref<Pause> pausePopup;
    // Full screen, above the other screens; swallows every touch while shown.
    platform::Ref<platform::GameObject> barrier;
    // The settings panel; it closes itself.
    platform::Ref<platform::GameObject> settingPopup;
    platform::Ref<CountdownPause> countdownPause;
    // The banner shown while a rewarded video is fetched.
    platform::Ref<platform::GameObject> loadingPanel;
    // Markers at the screen's edges.
    platform::Ref<platform::Transform> rightBound, leftBound, topBound, botBound;

    // Pauses the ride and opens the ability choice.
    void ShowSelectAbilityPopup(bool isStartSelect, int levelTrainIncreased);
    void ShowRevivePopup();
    // "Leave the level?": the confirm-styled button reads "Cancel" and runs
    // cancelExitLevelAction; the cancel-styled one reads "退出" and runs exitLevelAction.
    void ShowConfirmExitLevel(std::function<void()> exitLevelAction,
                              std::function<void()> cancelExitLevelAction);
    void ChangeHomeToInGame();
    void ChangeInGameToHome();
    void ShowBarrier();
    void DisableBarrier();
    void SetStateLoadingBanner(bool state);
    // The level label: " " and the current level (" 7").
    void SetLevelText();

    void Start() override;

private:
    // Switches a referenced screen's object, or logs what is missing.
    void SetShown(platform::GameObject* object, const char* field, const char* operation, bool shown);
};

}  // namespace rg
