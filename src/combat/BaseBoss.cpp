/*
 * Takes a boss from its template values to its removal from the scene. ApplyTemplate has to run
 * before SetUpBaseData, which scales the copied Hp and BaseDamage and then starts the behaviour.
 * Hits lower currentHp until Death runs, which stops all planned moves, gives out the rewards and
 * starts one last slide. When that slide ends, the object is destroyed and LevelManager is told.
 */
#include "combat/BaseBoss.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "pools/DamageTextActivePooling.h"
#include "pools/ObjectPooling.h"
#include "train/HealBar.h"
#include "view/ScaleCamera.h"

#include "platform/Log.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

#include <cmath>

namespace rg {

using platform::Vector3;

namespace {

// The death slide of a boss whose template has no speed still takes it away.
constexpr float kFallbackSpeed = 1.0f;

}  // namespace

// 5 x 0.5 = 2.5 gives 2, while 7 x 0.5 = 3.5 gives 4. A small value can vanish: 1 x 0.5 gives 0.
int BaseBoss::ScaleRounded(int value, float rate) {
    const float product = static_cast<float>(value) * rate;
    return static_cast<int>(std::nearbyint(product));  // default rounding mode: halves to even
}

float BaseBoss::Speed() const { return speedMove > 0 ? speedMove : kFallbackSpeed; }

// Unlike Speed, this offers no fallback, and it logs at each call that finds no speed, so it suits
// a check at the start of a move better than one in each frame.
bool BaseBoss::CanMove() const {
    if (speedMove > 0) return true;
    platform::Log::Errorf("Boss '{}': speedMove is {}, which must be above 0; it stands still", gameObject().Name(),
                          speedMove);
    return false;
}

void BaseBoss::ApplyTemplate(const BossTemplate& bossTemplate) {
    data = bossTemplate;
    // The raw record is kept for writing the table back; a boss needs only what was read from it.
    data.deadSoundRecord = nullptr;
    BaseDamage = bossTemplate.BaseDamage;
    Hp = bossTemplate.Hp;
    speedMove = bossTemplate.speedMove;
    expSeedType = static_cast<ExpSeedType>(bossTemplate.expSeedType);
    expSeedCount = bossTemplate.expSeedCount;
    offsetDamageY = bossTemplate.offsetDamageY;
    // The boss plays its own copy, so the last play time is written there and not into the
    // template.
    deadSound = bossTemplate.deadSound;
}

void BaseBoss::SetUpBaseData(float damageRate, float hpRate) {
    currentHp = ScaleRounded(Hp, hpRate);
    currentDamage = ScaleRounded(BaseDamage, damageRate);
    if (currentHp <= 0) {
        // Hits are ignored at 0 health, so such a boss could never die and its turn never end.
        platform::Log::Errorf("Boss '{}': health {} x rate {} rounds to {}; it cannot be hit (check the boss's Hp and "
                              "the turn's hpRate)",
                              gameObject().Name(), Hp, hpRate, currentHp);
    }
    // Health and damage are set before this call, so a subclass's StartMove can already use the
    // scaled values.
    StartMove();
    if (HealBar* bar = healBar.Get()) bar->SetUp(currentHp);
}

void BaseBoss::StartStep() {
    FindSkeleton();
    FindCollider();
    instanceId = std::to_string(gameObject().GetInstanceID());
}

// Looks up the collider itself, so it doesn't depend on StartStep having run.
void BaseBoss::EnableStep() {
    FindCollider();
    if (platform::Collider2D* collider = collider2D.Get()) collider->SetEnabled(true);
    ScaleCamera::Instance().ShakeCamera(kEnableShakes);
}

void BaseBoss::FindSkeleton() {
    if (!skeleton) skeleton = gameObject().GetComponentInChildren<platform::SkeletonComponent>();
}

void BaseBoss::FindCollider() {
    if (!collider2D) collider2D = GetComponent<platform::Collider2D>();
}

void BaseBoss::StartMove() {
    FindSkeleton();
    SetAnim(moveAnim, true);
}

void BaseBoss::TakeDamage(int damageHit, bool isHasCrit) {
    if (currentHp <= 0) return;
    // Health may drop below 0: a hit of 10 on 3 health leaves -7, and the bar is given that value.
    // This is why the tests for death use <= 0 and not == 0.
    currentHp -= damageHit;
    if (auto* texts = DamageTextActivePooling::Instance()) {
        texts->Show(transform().Position(), damageHit, isHasCrit, offsetDamageY);
    }
    if (HealBar* bar = healBar.Get()) bar->UpdateHpFill(currentHp);
    if (auto* sounds = SoundManager::Instance()) sounds->PlaySingleSoundFx(SingleSoundFx::MeleeEnemyTakeDamage, false);
    if (currentHp <= 0) Death();
}

void BaseBoss::KillPlan() {
    auto& tweens = scene().tweens();
    tweens.KillTarget(&transform());
    StopAllRoutines();
    // Until the start step the id is empty, and the tweens are reached through their target alone.
    if (!instanceId.empty()) tweens.Kill(instanceId);
}

void BaseBoss::Death() {
    // Death is public and can be called without a hit, so this flag, not the health, keeps the
    // seeds, egg and slide from being given twice.
    if (dead_) return;
    dead_ = true;
    const Vector3 position = transform().Position();
    if (platform::Collider2D* collider = collider2D.Get()) collider->SetEnabled(false);
    // Must come before SlideOut: the slide moves the same transform, and a later KillPlan would
    // stop it, so the boss would never be destroyed nor the level told.
    KillPlan();
    SetAnim(deathAnim, false);
    if (platform::ParticleEffect* blast = deathFx.Get()) {
        blast->gameObject().SetActive(true);
        blast->Play();
    }
    if (ExpsPooling* seeds = ObjectPooling::Instance().expsPooling.Get()) {
        seeds->ShowWithCountInRectangle(static_cast<int>(expSeedType), position, kSeedMinX, kSeedMaxX, kSeedMinY, kSeedMaxY,
                                        expSeedCount);
    } else {
        platform::Log::Error("BaseBoss.Death: ObjectPooling.expsPooling is not set; the boss drops no seeds");
    }
    GameManager::Instance().SpawnEgg(position);
    SlideOut(Speed(), false, [] { LevelManager::Instance().BossDeath(); });
    // Leaves the function for a boss without a death sound, so steps that every death needs belong
    // above this line.
    if (!deadSound.clip) return;
    if (auto* sounds = SoundManager::Instance()) sounds->PlaySingleSoundFx(deadSound, false);
}

// `afterDestroy` is a plain function pointer and can't capture the boss, which has already been
// passed to Destroy when it runs.
void BaseBoss::SlideOut(float speed, bool linear, void (*afterDestroy)()) {
    platform::Ref<BaseBoss> self(this);
    // Speed-based means `speed` is in units per second, not a duration: from x = 5 to -15 at speed
    // 2 takes 10 seconds.
    auto slide = platform::tweens::DOMoveX(scene().tweens(), transform(), kExitX, speed).SetSpeedBased();
    if (linear) slide.SetEase(platform::Ease::Linear);
    // The callback holds a Ref and not a bare pointer, so it does nothing if the boss is gone by
    // then.
    slide.OnComplete([self, afterDestroy] {
        BaseBoss* boss = self.Get();
        if (!boss) return;
        boss->scene().Destroy(boss->gameObject());
        if (afterDestroy) afterDestroy();
    });
}

platform::AnimationState::Entry BaseBoss::SetAnim(std::string_view animName, bool loop) {
    if (!skeleton) return nullptr;
    return skeleton->state().SetAnimation(0, animName, loop);
}

platform::AnimationState::Entry BaseBoss::AddAnim(std::string_view animName, bool loop) {
    if (!skeleton) return nullptr;
    return skeleton->state().AddAnimation(0, animName, loop, 0);
}

}  // namespace rg
