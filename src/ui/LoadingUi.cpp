/*
 * Runs a load as a chain of timed steps. OpenLoad resets the screen and starts the bar,
 * OnFirstStretchDone leads to SetUpLevel, and a second stretch ends in EndOfLoad, which schedules
 * FirstOpening or LaterOpening. The step in flight is held in fillTween_, pendingCall_ or
 * middleRoutine_, so that a new load can cancel it. isFromReplay is set before OpenLoad and read
 * again in the middle and at the end.
 */
#include "ui/LoadingUi.h"

#include "audio/SoundManager.h"
#include "combat/BaseGun.h"
#include "core/GamePrefs.h"
#include "core/SaveKeyName.h"
#include "core/Strings.h"
#include "level/LevelManager.h"
#include "pools/DamageTextActivePooling.h"
#include "pools/FloatingTextPooling.h"
#include "pools/ObjectPooling.h"
#include "services/AdsManager.h"
#include "services/AnalyticsService.h"
#include "train/TrainController.h"
#include "ui/UiManager.h"
#include "view/ParallaxManager.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

namespace rg {

using platform::Log;

void LoadingUi::ShowLoadingFirstTime() {
    isFromReplay = false;
    OpenLoad(true);
}

void LoadingUi::ShowLoadingLevel(bool _isFromReplay) {
    isFromReplay = _isFromReplay;
    OpenLoad(false);
}

void LoadingUi::OpenLoad(bool isFirstLoad) {
    isLoading = true;
    // A load opened over one still running replaces it.
    fillTween_.Kill();
    pendingCall_.Kill();
    if (middleRoutine_) StopRoutine(middleRoutine_);
    middleRoutine_ = {};

    if (isFirstLoad) AnalyticsService::Instance().PushEventAsync("LOADING_START");
    SetFill(0);
    StartRunners();

    gameObject().SetActive(true);
    // Hiding the screen can end the label routine before it clears its own handle, so a leftover
    // handle is stopped before a new cycle starts.
    if (labelRoutine_) StopRoutine(labelRoutine_);
    labelRoutine_ = StartRoutine(LabelCycle());

    if (!isFirstLoad) ClearLeftovers();
    FillTo(0, kMiddleFill, firstLoadingTime, &LoadingUi::OnFirstStretchDone);
}

void LoadingUi::SetFill(float fill) {
    if (platform::Image* bar = processFillImg.Get()) {
        bar->fillAmount = fill;
    } else {
        Log::Errorf("LoadingUi on '{}': processFillImg is not set", gameObject().Name());
    }
}

// Calls `next` after `seconds` whether or not there is a bar. A load uses it twice: 0 to 0.9 in
// 2.2 s, then 0.9 to 1 in 0.6 s with the default times. The callbacks hold Refs, so a destroyed
// screen or bar is skipped.
void LoadingUi::FillTo(float from, float to, float seconds, void (LoadingUi::*next)()) {
    SetFill(from);
    platform::Ref<LoadingUi> self(this);
    auto done = [self, next] {
        if (LoadingUi* loading = self.Get()) (loading->*next)();
    };
    platform::Image* bar = processFillImg.Get();
    if (!bar) {
        // Without a bar the load still runs its course, on the same clock.
        pendingCall_ = scene().tweens().DelayedCall(seconds, done).SetTarget(this);
        return;
    }
    platform::Ref<platform::Image> image(bar);
    fillTween_ = scene()
                     .tweens()
                     .To<float>(
                         bar, [image] { return image ? image->fillAmount : 0.0f; },
                         [image](float v) {
                             if (image) image->fillAmount = v;
                         },
                         to, seconds)
                     .OnComplete(done);
}

void LoadingUi::StartRunners() {
    StartRun(impostor.Get(), kImpostorStartX, kImpostorEndX);
    StartRun(spider.Get(), kSpiderStartX, kSpiderEndX);
}

void LoadingUi::StartRun(platform::Transform* runner, float startX, float endX) {
    if (!runner) return;
    platform::TweenManager& tweens = scene().tweens();
    // A run still going from a replaced load would pull the runner along a second path, so it is
    // stopped first.
    tweens.KillTarget(runner);
    platform::RectTransform& rect = platform::RectTransform::Of(runner->gameObject());
    const platform::Vector3 at = rect.WorldPosition();
    rect.SetWorldPosition({startX, at.y, 0});
    // With the default times RunTime is 2.2 + 0.6 + 2 * 0.3 = 3.4 s. The screen opens after 2.2 +
    // 0.6 + 0.7 = 3.5 s and a frame, so the runners arrive just before it.
    platform::tweens::DOMoveX(tweens, *runner, endX, RunTime());
}

// The two text pools, the bullet pools and the gun may be absent and are checked. LevelManager,
// ObjectPooling and TrainController are used directly, so they must exist before a load between
// levels.
void LoadingUi::ClearLeftovers() {
    if (DamageTextActivePooling* numbers = DamageTextActivePooling::Instance()) numbers->ReturnAllToPool();
    if (FloatingTextPooling* labels = FloatingTextPooling::Instance()) labels->ReturnAllToPool();
    LevelManager::Instance().DestroyBoss();
    if (EnemyBulletActivePooling* bullets = ObjectPooling::Instance().enemyBulletFxPooling.Get()) {
        bullets->ReturnAllToPool();
    }
    BaseGun* gun = TrainController::Instance().gun.Get();
    if (BulletActivePooling* bullets = gun ? gun->bulletPooling.Get() : nullptr) bullets->ReturnAllToPool();
}

void LoadingUi::OnFirstStretchDone() {
    if (gameObject().activeInHierarchy()) {
        middleRoutine_ = StartRoutine(MiddleOfLoad());
        return;
    }
    // Hidden from outside mid-load: the level is still set up, on the next tween step.
    platform::Ref<LoadingUi> self(this);
    pendingCall_ = scene()
                       .tweens()
                       .DelayedCall(0,
                                    [self] {
                                        if (LoadingUi* loading = self.Get()) loading->SetUpLevel();
                                    })
                       .SetTarget(this);
}

platform::Routine LoadingUi::MiddleOfLoad() {
    co_await platform::NextFrame();
    // The handle is dropped before the work starts, so a load opened from inside SetUpLevel would
    // not stop the routine it is running in.
    middleRoutine_ = {};
    SetUpLevel();
}

void LoadingUi::SetUpLevel() {
    LevelManager::Instance().SetupNewLevel();
    // isFromReplay is false on the first load too, so the home screen is put up there as well;
    // FirstOpening may then swap it for the level.
    if (!isFromReplay) UiManager::Instance().ChangeInGameToHome();
    ParallaxManager& background = ParallaxManager::Instance();
    background.isCanParallax = false;
    background.currentSpeedMove = 0;
    FillTo(kMiddleFill, 1, lastLoadingTime, &LoadingUi::EndOfLoad);
}

void LoadingUi::EndOfLoad() {
    platform::Ref<LoadingUi> self(this);
    // The opening is picked here, not in the delayed call, because isFirstTimeLoaded is changed on
    // the spot and would then give the wrong answer.
    void (LoadingUi::*opening)() = &LoadingUi::LaterOpening;
    if (!isFirstTimeLoaded) {
        isFirstTimeLoaded = true;
        AnalyticsService::Instance().PushEvent("LOADING_END");
        opening = &LoadingUi::FirstOpening;
    }
    // LabelCycle sees this at its next pass. A pass takes 5 * 0.15 = 0.75 s against an opening
    // delay of 0.7 s, so the label can go on until the screen hides.
    isLoading = false;
    pendingCall_ = scene()
                       .tweens()
                       .DelayedCall(kOpeningDelay,
                                    [self, opening] {
                                        if (LoadingUi* loading = self.Get()) (loading->*opening)();
                                    })
                       .SetTarget(this);
}

void LoadingUi::FirstOpening() {
    AdsManager::Instance().LoadAds();
    SoundManager* sound = SoundManager::Instance();
    const int tutorialShowed = GamePrefs::GetInt(SaveKeyName::TutorialShowed, 0);
    // Level 1 with nothing saved goes straight into the level. Level 3 with nothing saved stores
    // the flag and stays on the home screen, as does level 1 with the flag already set.
    if (LevelManager::Instance().CurrentLevel() != 1 || tutorialShowed != 0) {
        // A player who starts past level 1 never gets the tutorial.
        if (tutorialShowed == 0) GamePrefs::SetInt(SaveKeyName::TutorialShowed, 1);
        if (sound) sound->InitSound(true);
        AdsManager::Instance().CheckAndShowOpenAds(OpenAdType::OpenApp);
    } else {
        if (sound) sound->InitSound(false);
        UiManager::Instance().ChangeHomeToInGame();
        LevelManager::Instance().StartLevel();
        Log::Info("Start Level");
    }
    Hide();
}

void LoadingUi::LaterOpening() {
    Hide();
    if (isFromReplay) {
        UiManager::Instance().ShowBarrier();
        // The wait runs on the scene's tweens and not as a routine, since the screen has just been
        // switched off. The callback uses none of this object's members.
        pendingCall_ = scene()
                           .tweens()
                           .DelayedCall(kReplayBarrierSeconds,
                                        [] {
                                            UiManager::Instance().DisableBarrier();
                                            LevelManager::Instance().StartLevel();
                                        })
                           .SetTarget(this);
        // A replay leaves here, without the banner and the music's fade-in.
        return;
    }
    AdsManager::Instance().ShowBanner();
    if (SoundManager* sound = SoundManager::Instance(); sound && sound->bgMusicValue != 0) sound->FadeInBgMusic();
}

void LoadingUi::Hide() { gameObject().SetActive(false); }

platform::Routine LoadingUi::LabelCycle() {
    // The flag is read once per cycle; hiding the screen ends the routine with it.
    while (isLoading) {
        for (int frame = 0; frame < kLabelFrames; ++frame) {
            // The text is fetched again on each step, so a language change shows within 0.15 s.
            if (platform::Text* label = loadingText.Get()) label->text = Strings::Get(kLoadingLabel);
            co_await platform::Wait(kLabelFrameSeconds);
        }
    }
    labelRoutine_ = {};
}

}  // namespace rg
