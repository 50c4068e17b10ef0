/*
 * Switches the game's screens and popups on and off on request. Each operation resolves a scene
 * reference when it is called, then acts on it or logs an error naming the operation and the
 * field, so incomplete scene data costs a feature and not a crash. Plain on/off switches share
 * SetShown, while popups with their own opening logic are called directly. No state is kept here
 * beyond the references themselves.
 */
#include "ui/UiManager.h"

#include "core/GameManager.h"
#include "core/PopupMessages.h"
#include "core/Strings.h"
#include "level/LevelManager.h"
#include "services/AdsManager.h"
#include "ui/UiSound.h"

#include "platform/Log.h"

#include <string>
#include <utility>

#include <fmt/format.h>

namespace rg {

namespace {

using platform::Log;

// The exit question's texts (table keys); the safe choice sits on the confirm-styled button.
constexpr const char* kExitTitle = "exit.title";
constexpr const char* kExitStayLabel = "exit.stay";
constexpr const char* kExitLeaveLabel = "exit.leave";

// Turns a component reference into the object SetShown switches. An unset reference becomes null
// instead of being dereferenced, and SetShown then reports it by field name.
template <typename T>
platform::GameObject* ObjectOf(const platform::Ref<T>& screen) {
    T* component = screen.Get();
    return component ? &component->gameObject() : nullptr;
}

void Missing(const char* operation, const char* field) {
    Log::Errorf("UiManager.{}: {} is not set", operation, field);
}

}  // namespace

void UiManager::Start() {
    AdsManager::Instance().LoadOpenAds();
    if (LoadingUi* loading = loadingUi.Get()) {
        loading->ShowLoadingFirstTime();
    } else {
        Missing("Start", "loadingUi");
    }
}

void UiManager::ShowSelectAbilityPopup(bool isStartSelect, int levelTrainIncreased) {
    GameManager::Instance().PauseAll();
    if (SelectAbilityPopup* popup = selectAbilityPopup.Get()) {
        popup->Show(isStartSelect, levelTrainIncreased);
    } else {
        Missing("ShowSelectAbilityPopup", "selectAbilityPopup");
    }
}

void UiManager::ShowRevivePopup() {
    UiSound::Play(SingleSoundFx::RevivePopup);
    if (Revival* offer = revivalPopup.Get()) {
        offer->Show();
    } else {
        Missing("ShowRevivePopup", "revivalPopup");
    }
}

// The returned answer comes only through the two callbacks. Without a popup neither of them runs,
// so the caller stays in the state it was in.
void UiManager::ShowConfirmExitLevel(std::function<void()> exitLevelAction,
                                     std::function<void()> cancelExitLevelAction) {
    Popup* popup = confirmPopup.Get();
    if (!popup) {
        Missing("ShowConfirmExitLevel", "confirmPopup");
        return;
    }
    // Labels and actions are crossed in pairs: the stay label goes with cancelExitLevelAction, the
    // leave label with exitLevelAction. Swapping one pair without the other would make a button do
    // the opposite of what it says.
    popup->ShowConfirmWithAction(Strings::Get(kExitTitle), Strings::Get(PopupMessages::ExitGameContent),
                                 Strings::Get(kExitStayLabel), Strings::Get(kExitLeaveLabel),
                                 std::move(cancelExitLevelAction),
                                 std::move(exitLevelAction));
}

void UiManager::ChangeHomeToInGame() {
    SetShown(ObjectOf(homePage), "homePage", "ChangeHomeToInGame", false);
    SetShown(ObjectOf(inGamePopup), "inGamePopup", "ChangeHomeToInGame", true);
    // The banner stays hidden while a level is played.
    AdsManager::Instance().VisibleBanner();
}

void UiManager::ChangeInGameToHome() {
    SetShown(ObjectOf(homePage), "homePage", "ChangeInGameToHome", true);
    SetShown(ObjectOf(inGamePopup), "inGamePopup", "ChangeInGameToHome", false);
}

void UiManager::ShowBarrier() { SetShown(barrier.Get(), "barrier", "ShowBarrier", true); }

void UiManager::DisableBarrier() { SetShown(barrier.Get(), "barrier", "DisableBarrier", false); }

void UiManager::SetStateLoadingBanner(bool state) {
    SetShown(loadingPanel.Get(), "loadingPanel", "SetStateLoadingBanner", state);
}

// The level is read at the moment of the call and nothing here follows later changes, so this has
// to be called again whenever the level moves on.
void UiManager::SetLevelText() {
    platform::Text* label = levelText.Get();
    if (!label) {
        Missing("SetLevelText", "levelText");
        return;
    }
    label->text = Strings::Format("hud.level", LevelManager::Instance().CurrentLevel());
}

void UiManager::SetShown(platform::GameObject* object, const char* field, const char* operation, bool shown) {
    if (object) {
        object->SetActive(shown);
    } else {
        Missing(operation, field);
    }
}

}  // namespace rg
