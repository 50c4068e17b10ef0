#pragma once
// The train's health (a scene singleton on the train): it takes hits from bullets, melee enemies
// and bosses, shows damage, switches the smoke and the damaged look at fixed health ratios (light
// smoke at 0.65 and below, heavy smoke and damaged animations at 0.5 and below), shakes and knocks
// the train back on boss hits, heals, plays the level-up burst, and when health runs out plays the
// breaking animation, then offers the level's one revival or shows the lose screen. Ratios are
// taken against the train record's health; the copy `currentInfo` is the maximum for the bar,
// healing and revival.

#include "combat/BaseGun.h"
#include "core/Singleton.h"
#include "core/TrainData.h"
#include "train/HealBar.h"
#include "train/TrainMovement.h"

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Transform.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/assets/AssetLoader.h"

#include <string>

namespace rg {

class TrainController : public Singleton<TrainController> {
public:
    static constexpr float kLightSmokeRatio = 0.65f;
    static constexpr float kHeavySmokeRatio = 0.5f;
    static constexpr const char* kHealingFxKey = "Ability_HealingFx";

    TrainInfo trainInfo;
    TrainInfo currentInfo;
    int currentHp = 0;

    // Designer data.
    platform::Ref<BaseGun> gun;
    platform::Ref<TrainMovement> movement;
    platform::Ref<platform::Transform> attackPoint;
    platform::Ref<HealBar> healBar;
    std::string dieAnim = "Die";
    std::string hitNormalAnim = "HitNormal";
    std::string hitHalfAnim = "HitHalf";
    platform::Ref<platform::ParticleEffect> levelUpFx;
    platform::Ref<platform::ParticleEffect> bossBreakFx;
    platform::Ref<platform::ParticleEffect> bossHitFx;
    platform::Ref<platform::ParticleEffect> smoke65Fx;
    platform::Ref<platform::ParticleEffect> smoke50Fx;
    // Loaded under kHealingFxKey the first time the train heals.
    platform::Ref<platform::ParticleEffect> healingFx;

    int CurrentHp() const { return currentHp; }
    // Also moves the health bar.
    void SetCurrentHp(int value);
    // Current health over the record's health (0 when the record has none).
    float PercentHp() const;

    void InitInfo(const TrainInfo& info);
    void ResetState(bool isStartLevel);
    void TakeDamage(int damageHit, bool isShowTextDamage);
    void TakeDamage(int damageHit, platform::Vector3 bossAttackPos, bool isShowTextDamage, bool isFromBoss);
    // Heals by `percent` of the maximum, rounded half to even, never past the maximum.
    void RestoreHp(float percent);
    void ShowLevelUpfx();
    void PauseMove();
    void ContinueMove();
    void SetIdleAnimStopBeforeGate();
    void Revival();

    void ChangeSmokeFx(bool changeAnim);

    void Start() override;

private:
    TrainMovement* Movement();
    void HitFromBoss(platform::Vector3 bossAttackPos);
    void KnockBack();
    void ShowLoseOrRevival();
    // The breaking animation of break `breakId` has run out or been cut off by another one.
    void OnBreakAnimationEnded(unsigned breakId);
    void AfterBreakAnimation();
    // False when nothing can load it.
    bool StartHealingFxLoad();
    // Creates the loaded effect under the train; null when the load failed.
    platform::ParticleEffect* TakeLoadedHealingFx();
    platform::Routine HealingFxRoutine();

    // The break whose animation has not ended yet (0: none); a reset or a revival drops it, so a
    // break of the last level cannot offer a revival or a lose screen in the next.
    unsigned pendingBreak_ = 0;
    unsigned breaks_ = 0;
    platform::RoutineHandle healingRoutine_;
    platform::AssetRequest<platform::ParticleEffect> healingFxRequest_;
    bool healingFxLoading_ = false;
};

}  // namespace rg
