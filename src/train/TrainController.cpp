/*
 * Keeps the train's health and drives what follows from a change of it. A hit lowers the health
 * and the bar, lets ChangeSmokeFx pick smoke and animation by ratio, and then ends in a plain
 * sound, a boss reaction with knock-back, or the break. The break runs from ShowLoseOrRevival
 * through the end of its animation to a delayed call that opens the revive popup or the lose
 * screen, with `pendingBreak_` marking the one still awaited. InitInfo belongs before ResetState,
 * which sizes the bar from `currentInfo`. Animations go through TrainMovement, and knock-backs
 * share the transform's tweens with it.
 */
#include "train/TrainController.h"

#include "audio/SoundManager.h"
#include "combat/CharacterController.h"
#include "core/EventDispatcherExtension.h"
#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "pools/DamageTextActivePooling.h"
#include "pools/FloatingTextPooling.h"
#include "services/AnalyticsService.h"
#include "ui/UiManager.h"
#include "view/ScaleCamera.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <string>

namespace rg {

using platform::Log;
using platform::ParticleEffect;
using platform::Vector3;

namespace {

constexpr float kDamageTextOffsetY = 3.7f;
constexpr float kLevelUpTextHeight = 3;
constexpr float kKnockBackMin = 0.5f;
constexpr float kKnockBackMax = 0.7f;
constexpr float kKnockBackSeconds = 0.7f;
// A speed in units per second, not a duration, since the way back is a speed-based tween.
constexpr float kKnockBackReturnSpeed = 1.3f;
constexpr float kLoseDelay = 2;
constexpr float kRevivalDelay = 1;

void PlaySound(SingleSoundFx fx) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySingleSoundFx(fx, false);
}

// Activates the effect and starts it over, also when a run is still going.
void PlayFx(ParticleEffect* fx) {
    if (!fx) return;
    // A finished burst has switched its own object off, so it must be activated again before it
    // can play.
    fx->gameObject().SetActive(true);
    if (fx->isEmitting()) fx->Stop();
    fx->Play();
}

void Deactivate(ParticleEffect* fx) {
    if (fx) fx->gameObject().SetActive(false);
}

bool IsActive(const ParticleEffect* fx) { return fx && fx->gameObject().activeSelf(); }

}  // namespace

void TrainController::Start() { Movement(); }

// Looks the component up on first use, so methods called before Start find it too. It can still
// return null, and callers check for that.
TrainMovement* TrainController::Movement() {
    if (!movement) movement = GetComponent<TrainMovement>();
    return movement.Get();
}

// Stores the value unclamped: a hit of 30 at 20 health leaves -10, so tests for a broken train
// must use <= 0 and not == 0.
void TrainController::SetCurrentHp(int value) {
    currentHp = value;
    if (HealBar* bar = healBar.Get()) bar->UpdateHpFill(currentHp);
}

float TrainController::PercentHp() const {
    if (trainInfo.hp <= 0) return 0;
    // Both sides are cast first; an integer division would give 0 for any health below the full
    // record.
    return static_cast<float>(currentHp) / static_cast<float>(trainInfo.hp);
}

void TrainController::InitInfo(const TrainInfo& info) {
    trainInfo = info;
    currentInfo = info;
    SetCurrentHp(currentInfo.hp);
}

// Restores the look, the bar and the gun's rotation but leaves `currentHp` alone, so the health
// has to be set beforehand, as Revival does. Without `isStartLevel` the train also keeps its place
// and its running tweens.
void TrainController::ResetState(bool isStartLevel) {
    // Before the idle animation below replaces a breaking one still running.
    pendingBreak_ = 0;
    TrainMovement* moving = Movement();
    if (moving) moving->ResetState();
    if (HealBar* bar = healBar.Get()) bar->SetUp(currentInfo.hp);
    Deactivate(smoke65Fx.Get());
    Deactivate(smoke50Fx.Get());
    if (BaseGun* mounted = gun.Get()) mounted->transform().SetEulerAngles(Vector3());
    if (isStartLevel) {
        // A new level: no knock-back or break delay of the last one may still land.
        auto& tweens = scene().tweens();
        tweens.KillTarget(&transform());
        // The delayed calls of AfterBreakAnimation are registered under this component, the
        // knock-back under the transform, hence the two kills.
        tweens.KillTarget(this);
        const Vector3 at = transform().Position();
        // Only x goes back to the station's 0; y is kept because it is the height the scene has
        // set.
        transform().SetPosition({0, at.y, 0});
    }
    CharacterController::Instance().SetAnimIdle();
    if (moving) {
        if (ParticleEffect* smoke = moving->smokeTrainFx.Get()) {
            smoke->gameObject().SetActive(true);
            // ShowLoseOrRevival stopped the chimney smoke, so it is started again, and without
            // force since the train now stands.
            smoke->Play();
            moving->StopSmokeFly();
        }
    }
}

void TrainController::TakeDamage(int damageHit, bool isShowTextDamage) {
    // The empty position is never read, because `isFromBoss` is false.
    TakeDamage(damageHit, Vector3(), isShowTextDamage, false);
}

void TrainController::TakeDamage(int damageHit, Vector3 bossAttackPos, bool isShowTextDamage, bool isFromBoss) {
    // A broken train ignores further hits, so one break cannot start a second.
    if (currentHp <= 0) return;
    SetCurrentHp(currentHp - damageHit);
    // Goes before the break and the boss reaction, because it may set an idle or move animation.
    // Run after them, it would cut off the breaking or hit animation they have just started.
    ChangeSmokeFx(false);
    if (isShowTextDamage) {
        if (DamageTextActivePooling* texts = DamageTextActivePooling::Instance()) {
            texts->Show(transform().Position(), damageHit, false, kDamageTextOffsetY);
        }
    }
    if (currentHp <= 0) {
        PlaySound(SingleSoundFx::TrainBreak);
        ShowLoseOrRevival();
        return;
    }
    if (isFromBoss) {
        HitFromBoss(bossAttackPos);
    } else {
        PlaySound(SingleSoundFx::TrainTakeDamage);
    }
}

// With a record of 200, 131 health shows no smoke, 130 (0.65) the light one and 100 (0.5) the
// heavy one. While the right smoke is active the method returns early, so more hits within a band
// restart neither smoke nor animation. `changeAnim` is true for healing, which picks the animation
// for the new band; a hit changes it here only on entering the heavy band.
void TrainController::ChangeSmokeFx(bool changeAnim) {
    const float ratio = PercentHp();
    ParticleEffect* light = smoke65Fx.Get();
    ParticleEffect* heavy = smoke50Fx.Get();
    TrainMovement* moving = Movement();
    if (ratio > kHeavySmokeRatio && ratio <= kLightSmokeRatio) {
        if (IsActive(light)) return;
        PlayFx(light);
        Deactivate(heavy);
        if (changeAnim && moving) moving->RestoreHpState1();
    } else if (ratio <= kHeavySmokeRatio) {
        if (IsActive(heavy)) return;
        PlayFx(heavy);
        Deactivate(light);
        if (!moving) return;
        if (changeAnim) {
            // Keeps idling or riding, whichever the current animation shows, but in the damaged
            // form.
            moving->RestoreHpState2();
        } else if (LevelManager::Instance().isTrainMovedToBeforeGate) {
            // Both ByState calls land on the damaged pair here: from `idle1Anim` at the gate the
            // idle one gives `idle2Anim`, and from `moveState1Anim` on the ride the move one gives
            // `moveState2Anim`.
            moving->SetAnimIdleByState();
        } else {
            moving->SetAnimMoveByState();
        }
    } else {
        Deactivate(light);
        Deactivate(heavy);
        if (changeAnim && moving) moving->RestoreHpState1();
    }
}

void TrainController::HitFromBoss(Vector3 bossAttackPos) {
    PlayFx(bossBreakFx.Get());
    if (ParticleEffect* impact = bossHitFx.Get()) {
        // Placed before PlayFx, so that the burst starts at the point of attack.
        impact->transform().SetPosition(bossAttackPos);
        PlayFx(impact);
    }
    ScaleCamera::Instance().ShakeCamera(0);
    if (TrainMovement* moving = Movement()) {
        if (PercentHp() >= kHeavySmokeRatio) {
            moving->SetAnim(hitNormalAnim, false);
            // Queued behind the one-shot hit, so the train falls back into its riding loop when
            // the hit has played.
            moving->AddAnim(moving->moveState1Anim, true);
        } else {
            moving->SetAnim(hitHalfAnim, false);
            moving->AddAnim(moving->moveState2Anim, true);
        }
    }
    KnockBack();
}

void TrainController::KnockBack() {
    auto& tweens = scene().tweens();
    platform::Transform& body = transform();
    // A second hit during a knock-back drops the first one and pushes on from the present x. The
    // way back aims at the riding x, so repeated hits leave no lasting offset.
    tweens.KillTarget(&body);
    const float backX = body.Position().x - platform::Random::Range(kKnockBackMin, kKnockBackMax);
    TrainMovement* moving = Movement();
    const float ridingX = moving ? moving->RidingX() : 0.0f;
    // From x = -0.8 with a push of 0.6 the train slides to -1.4 in 0.7 s, then returns the 0.6 at
    // 1.3 per second, in about 0.46 s. The sequence carries the transform as its target, so
    // KillTarget on the transform in StartMove, StopMove or ResetState ends it.
    tweens.NewSequence()
        .Append(platform::tweens::DOMoveX(tweens, body, backX, kKnockBackSeconds).SetEase(platform::Ease::InOutSine))
        .Append(platform::tweens::DOMoveX(tweens, body, ridingX, kKnockBackReturnSpeed)
                    .SetSpeedBased()
                    .SetEase(platform::Ease::OutSine))
        .SetTarget(&body);
}

void TrainController::ShowLoseOrRevival() {
    UiManager::Instance().ShowBarrier();
    GameManager::Instance().PauseAll();
    EventDispatcherExtension::PostEvent(EventID::StopShoot);

    // Counted up before use, so an id is never the 0 that means none until the counter wraps. A
    // handler left from break 1 carries 1 and is ignored once break 2 is pending.
    const unsigned breakId = ++breaks_;
    pendingBreak_ = breakId;
    TrainMovement* moving = Movement();
    if (!moving) {
        Log::Error("TrainController: the train has no TrainMovement to play its breaking animation; going on at once");
        // The barrier is up and the game paused by now, so the flow must go on even with no
        // animation to wait for.
        OnBreakAnimationEnded(breakId);
        return;
    }
    if (ParticleEffect* smoke = moving->smokeTrainFx.Get()) smoke->Stop();
    // The ride pause has just frozen the skeleton.
    if (platform::SkeletonAnimation* body = moving->Skeleton()) body->timeScale = 1;
    auto entry = moving->SetAnim(dieAnim, false);
    CharacterController::Instance().Lose();
    // An entry without an animation gives no end to wait for, so the next step is taken directly.
    if (!entry || !entry->Animation()) {
        Log::Errorf("TrainController: the breaking animation '{}' does not play; going on at once", dieAnim);
        OnBreakAnimationEnded(breakId);
        return;
    }
    // The handlers hold a Ref instead of `this`, so they do nothing once the component is gone.
    platform::Ref<TrainController> self(this);
    auto ended = [self, breakId](platform::TrackEntry&) {
        if (TrainController* train = self.Get()) train->OnBreakAnimationEnded(breakId);
    };
    entry->Complete += ended;
    // Another animation may replace it before it has run out (the ride of a level starting while
    // the train breaks): the train must still go on to the revival or the lose screen, or it
    // would stay broken, deaf to every hit, for the rest of the level.
    entry->End += ended;
}

void TrainController::OnBreakAnimationEnded(unsigned breakId) {
    // Complete and End can both arrive for the same break: the first clears `pendingBreak_` and
    // the second stops here. Health above 0 means the train has been restored meanwhile, so
    // nothing may be offered.
    if (breakId != pendingBreak_ || currentHp > 0) return;
    pendingBreak_ = 0;
    AfterBreakAnimation();
}

void TrainController::AfterBreakAnimation() {
    platform::Ref<TrainController> self(this);
    auto& tweens = scene().tweens();
    // The revival has already been offered, so this break leads to the lose screen.
    if (GameManager::Instance().isReviveShown) {
        tweens
            .DelayedCall(kLoseDelay,
                         [] {
                             Log::Info("Show Lose");
                             UiManager& ui = UiManager::Instance();
                             if (WinPopup* result = ui.winPopup.Get()) {
                                 result->Show(false);
                             } else {
                                 Log::Error("TrainController: UiManager has no winPopup to show the lose screen");
                             }
                             ui.DisableBarrier();
                         })
            .SetTarget(this);
        return;
    }
    tweens
        .DelayedCall(kRevivalDelay,
                     [self] {
                         TrainController* train = self.Get();
                         if (!train) return;
                         Log::Info("Show Revival");
                         // Time stands still while the popup is open; Revival does not set the
                         // scale back itself.
                         train->time().SetTimeScale(0);
                         UiManager& ui = UiManager::Instance();
                         ui.ShowRevivePopup();
                         ui.DisableBarrier();
                     })
        .SetTarget(this);
}

void TrainController::RestoreHp(float percent) {
    // A broken train comes back only through the revival or a new level.
    if (currentHp <= 0) return;
    // `percent` is a fraction: with a maximum of 200, 0.3 heals 60, and from 150 health the sum of
    // 210 is cut to 200.
    const int heal = platform::math::RoundToInt(static_cast<float>(currentInfo.hp) * percent);
    SetCurrentHp(std::min(currentInfo.hp, currentHp + heal));
    ChangeSmokeFx(true);
    // The earlier run would otherwise reach its end and switch the effect off in the middle of the
    // new one.
    if (healingRoutine_) StopRoutine(healingRoutine_);
    healingRoutine_ = StartRoutine(HealingFxRoutine());
    Log::Info("Restore HP to " + std::to_string(currentHp));
}

bool TrainController::StartHealingFxLoad() {
    // A heal that interrupts an earlier one still waiting for the load joins the same request
    // instead of starting another.
    if (healingFxLoading_) return true;
    platform::AssetLoader* loader = platform::AssetLoader::Of(scene());
    if (!loader) {
        Log::Errorf("TrainController: the scene has no asset loader for '{}'; healing shows no effect", kHealingFxKey);
        return false;
    }
    healingFxLoading_ = true;
    healingFxRequest_ = loader->LoadAsync<ParticleEffect>(kHealingFxKey);
    return true;
}

ParticleEffect* TrainController::TakeLoadedHealingFx() {
    // Cleared before the result is looked at, so after a failed load the next heal tries again.
    healingFxLoading_ = false;
    if (ParticleEffect* made = healingFx.Get()) return made;
    const auto& result = healingFxRequest_.Result();
    if (!result.Succeeded()) {
        Log::Warningf("TrainController: healing shows no effect ({})", result.error);
        return nullptr;
    }
    ParticleEffect& fx = scene().Instantiate(result.asset, &transform());
    fx.transform().SetLocalPosition(Vector3());
    healingFx = &fx;
    return &fx;
}

// Locals of the routine stay plain pointers and numbers: the request lives on the component.
platform::Routine TrainController::HealingFxRoutine() {
    // Once created, the effect is kept and later heals skip the load.
    if (!healingFx) {
        if (!StartHealingFxLoad()) co_return;
        co_await platform::WaitUntil([this] { return healingFxRequest_.IsDone(); });
        if (!TakeLoadedHealingFx()) co_return;
    }
    PlayFx(healingFx.Get());
    PlaySound(SingleSoundFx::Healing);
    // The effect may be gone by either side of this wait, so the Ref is tested here and again
    // below.
    co_await platform::Wait(healingFx ? healingFx->main.duration : 0.0f);
    if (ParticleEffect* shown = healingFx.Get()) shown->gameObject().SetActive(false);
}

void TrainController::ShowLevelUpfx() {
    PlaySound(SingleSoundFx::TrainLevelUp);
    PlayFx(levelUpFx.Get());
    if (FloatingTextPooling* texts = FloatingTextPooling::Instance()) {
        texts->Show(transform().Position() + Vector3(0, kLevelUpTextHeight, 0), std::string(" "));
    }
    AnalyticsService::Instance().PushEventVersionAndLevel(
        AnalyticsEventID::LEVEL_, "_LEVELUP_" + std::to_string(GameManager::Instance().CurrentTrainLevel()));
}

// Freezes the skeleton alone; tweens of the transform are not touched. ContinueMove sets the scale
// to 1, not to an earlier value.
void TrainController::PauseMove() {
    if (TrainMovement* moving = Movement()) {
        if (platform::SkeletonAnimation* body = moving->Skeleton()) body->timeScale = 0;
    }
}

void TrainController::ContinueMove() {
    if (TrainMovement* moving = Movement()) {
        if (platform::SkeletonAnimation* body = moving->Skeleton()) body->timeScale = 1;
    }
}

void TrainController::SetIdleAnimStopBeforeGate() {
    // An idle animation would replace the breaking one and end it early.
    if (currentHp <= 0) return;
    if (TrainMovement* moving = Movement()) {
        moving->SetAnimIdleByState();
        moving->StopSmokeFly();
    }
}

void TrainController::Revival() {
    // The health comes first: ResetState does not fill it, and a break counts as over once it is
    // above 0.
    SetCurrentHp(currentInfo.hp);
    ResetState(false);
}

}  // namespace rg
