/*
 * Connects the pause screen's two buttons to the ways out of a pause. Continuing hides the screen
 * and passes control to the countdown, while exiting hides it and lets a dialog's answer call
 * either ExitLevel or Show. ExitLevel depends on its order: old tweens and the frozen clock are
 * dealt with before the loading screen starts.
 */
#include "ui/Pause.h"

#include "core/EventDispatcherExtension.h"
#include "level/LevelManager.h"
#include "pools/EnemyPooling.h"
#include "services/AdsManager.h"
#include "ui/UiManager.h"
#include "ui/UiSound.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/tween/TweenManager.h"

namespace rg {

using platform::Log;

void Pause::Start() {
    if (platform::Button* button = continueButton.Get()) {
        // Clearing first keeps one press from running the action twice if listeners were already
        // attached.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { OnContinueClicked(); });
    } else {
        Log::Errorf("Pause.Start: {}: continueButton is not set", gameObject().Name());
    }
    if (platform::Button* button = exitLevelButton.Get()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { OnExitClicked(); });
    } else {
        Log::Errorf("Pause.Start: {}: exitLevelButton is not set", gameObject().Name());
    }
}

void Pause::Show() {
    gameObject().SetActive(true);
    if (AbilityListUI* list = abilityListUi.Get()) list->Show();
}

// Leaves the time scale alone when there is a countdown, so the game is still frozen when this
// returns.
void Pause::Continue() {
    gameObject().SetActive(false);
    if (CountdownPause* countdown = UiManager::Instance().countdownPause.Get()) {
        countdown->Show();
    } else {
        // Without the countdown the game would stay frozen behind a hidden screen.
        Log::Error("Pause.Continue: UiManager.countdownPause is not set; play resumes at once");
        time().SetTimeScale(1);
    }
}

void Pause::OnContinueClicked() {
    UiSound::PlayTap();
    // The countdown starts right after the request; it does not wait for the ad.
    AdsManager::Instance().CheckAndShowInterstitial(InterAdType::ContinueGame);
    Continue();
}

void Pause::OnExitClicked() {
    UiSound::PlayTap();
    gameObject().SetActive(false);
    UiManager& ui = UiManager::Instance();
    ui.ShowConfirmExitLevel([this] { ExitLevel(); }, [this] { Show(); });
    // With no dialog to ask (it logged so), stay paused rather than frozen behind nothing.
    if (!ui.confirmPopup.Get()) Show();
}

void Pause::ExitLevel() {
    AdsManager::Instance().CheckAndShowInterstitial(InterAdType::ExitGame);
    EventDispatcherExtension::PostEvent(EventID::StopShoot);
    // Has to come before ShowLoadingLevel: the bar, the runners and the delayed steps of a load
    // are tweens of this same scene, and killing them would leave the load stuck on its first
    // stretch.
    scene().tweens().KillAll();
    // The load runs on game time, so at a scale of 0 its bar would never move.
    time().SetTimeScale(1);
    if (LoadingUi* loading = UiManager::Instance().loadingUi.Get()) {
        loading->ShowLoadingLevel(false);
    } else {
        Log::Error("Pause.ExitLevel: UiManager.loadingUi is not set; the level is left without the loading screen");
    }
    // Enemies are returned here because the loading screen's own clearing covers the boss, bullets
    // and texts but not this pool.
    if (EnemyPooling* enemies = EnemyPooling::Instance()) enemies->ReturnAllToPool();
    LevelManager::Instance().ChangeToHome();
}

}  // namespace rg
