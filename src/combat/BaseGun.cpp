/*
 * Turns the gun and runs its firing cycle. The StartShoot and StopShoot events start and stop one
 * looping routine that only plays sound and animations; bullets leave when the gun skeleton raises
 * its "Fire" event, which starts a separate routine for the volleys. Damage and cycle length are
 * read from `currentInfo` at the moment of use, so a boost reaches a gun that is already firing.
 * Joystick aiming and RotateByPoint share one eased turn, while AutoRotateByEnemy snaps at once.
 */
#include "combat/BaseGun.h"

#include "audio/SoundManager.h"
#include "combat/CharacterController.h"
#include "core/EventDispatcherExtension.h"
#include "progression/AbilitesSystem.h"
#include "ui/UiManager.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>

namespace rg {

using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float kRadToDeg = 57.29578f;

// std::fmod keeps the sign of its input, so a negative remainder gets one more turn: -30 becomes
// 330.
float Wrap360(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0) w += 360.0f;
    return w;
}

}  // namespace

// The boost methods write only `currentInfo`, so calling this again drops every boost gathered so
// far.
void BaseGun::InitInfo(const GunInfo& info) {
    gunInfo = info;
    currentInfo = info;
}

// Boosts compound and are rounded to whole points: 20 damage raised by 0.1 twice goes to 22, then
// 24. An increase of less than half a point adds nothing.
void BaseGun::ChangeBaseDamagePercent(float percent) {
    currentInfo.damage += platform::math::RoundToInt(static_cast<float>(currentInfo.damage) * percent);
    platform::Log::Infof("ChangeBaseDamagePercent({}%) to {}", percent * 100, currentInfo.damage);
}

// Each cut is taken from what is left, so two cuts of 0.1 leave 0.81 of the duration, not 0.8.
void BaseGun::ChangeShootDurationPercent(float percent) {
    currentInfo.shootDuration -= currentInfo.shootDuration * percent;
    platform::Log::Infof("ChangeShootDurationPercent({}%) to {}", percent * 100, currentInfo.shootDuration);
}

void BaseGun::Start() {
    if (!joystick) joystick = UiManager::Instance().joystick;
    if (!skeleton) skeleton = GetComponentInChildren<platform::SkeletonAnimation>(true);
    if (platform::SkeletonAnimation* body = skeleton.Get()) {
        // The handler lives in the skeleton's state, so it holds a checked reference and does
        // nothing once the gun is gone.
        platform::Ref<BaseGun> self(*this);
        body->state().Event += [self](platform::TrackEntry&, const platform::AnimationEvent& e) {
            if (e.name == "Fire" && self) self->OnFire();
        };
    } else {
        platform::Log::Warningf("Gun '{}' has no skeleton; it will never fire a bullet", gameObject().Name());
    }
    if (!character) character = &CharacterController::Instance();
    OnStart();
}

void BaseGun::OnEnable() {
    // Removing the previous callbacks first keeps a repeated enable from leaving two
    // registrations, which would answer each event twice.
    EventDispatcherExtension::RemoveListener(EventID::StartShoot, startShootCallback_);
    EventDispatcherExtension::RemoveListener(EventID::StopShoot, stopShootCallback_);
    startShootCallback_ = EventCallback([this] { StartShoot(); });
    stopShootCallback_ = EventCallback([this] { StopShoot(); });
    EventDispatcherExtension::RegisterListener(EventID::StartShoot, startShootCallback_);
    EventDispatcherExtension::RegisterListener(EventID::StopShoot, stopShootCallback_);
}

void BaseGun::OnDisable() {
    EventDispatcherExtension::RemoveListener(EventID::StartShoot, startShootCallback_);
    EventDispatcherExtension::RemoveListener(EventID::StopShoot, stopShootCallback_);
    // Clears the handle too, so an enabled gun stays quiet until the next StartShoot event.
    StopShoot();
}

// Stops the running loop first, so a second event restarts the cycle instead of running two loops
// side by side.
void BaseGun::StartShoot() {
    StopShoot();
    firing_ = StartRoutine(FireLoop());
}

void BaseGun::StopShoot() {
    if (!firing_) return;
    StopRoutine(*firing_);
    firing_.reset();
}

platform::Routine BaseGun::FireLoop() {
    for (;;) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySingleSoundFx(SingleSoundFx::TrainGunShoot, false);
        if (platform::SkeletonAnimation* body = skeleton.Get()) {
            body->state().SetAnimation(0, shootAnim, false);
        }
        if (CharacterController* gunner = character.Get()) gunner->SetAnimShoot();
        if (platform::SkeletonAnimation* body = skeleton.Get()) {
            // Queued behind the shot on the same track, so idle follows when the shot animation
            // ends.
            body->state().AddAnimation(0, idleAnim, false);
        }
        co_await platform::Wait(currentInfo.shootDuration);
    }
}

void BaseGun::OnFire() {
    if (EffectActivePooling* muzzle = muzzlePooling.Get()) {
        const Vector3 at = spawnMuzzle ? spawnMuzzle->Position() : transform().Position();
        muzzle->Show(at, transform().EulerAngles());
    }
    StartRoutine(BulletVolleys());
}

platform::Routine BaseGun::BulletVolleys() {
    const int volleys = ShootCount(AbilityType::MultiShoot);
    const int perVolley = ShootCount(AbilityType::DoubleShoot);
    // Half the width of the row, which centres it on the spawn point: 3 bullets at 0.2 apart sit
    // at -0.2, 0 and 0.2, and 2 bullets at -0.1 and 0.1.
    const float centre = static_cast<float>(perVolley - 1) * 0.5f * offsetDoubleShoot;
    for (int v = 0; v < volleys; ++v) {
        // Pool, spawn point and angles are read again for each volley, because the gun may turn or
        // lose them during the wait; the two counts stay fixed for the whole shot.
        BulletActivePooling* pool = bulletPooling.Get();
        platform::Transform* spawn = spawnBulletTran ? spawnBulletTran.Get() : &transform();
        if (!pool) {
            platform::Log::Warningf("Gun '{}' has no bullet pool; the shot is lost", gameObject().Name());
            co_return;
        }
        const Vector3 across = spawn->Up();
        for (int j = 0; j < perVolley; ++j) {
            const float a = offsetDoubleShoot * static_cast<float>(j) - centre;
            pool->ShowBullet(spawn->Position() + across * a, transform().EulerAngles(), currentInfo.damage);
        }
        co_await platform::Wait(delayMultiShoot);
    }
}

int BaseGun::ShootCount(AbilityType type) const { return AbilitesSystem::Instance().ShootCount(type); }

float BaseGun::EasedAngle(float target) const {
    const float current = Wrap360(transform().EulerAngles().z);
    // Takes the shorter way round: from 350 to 10 the difference -340 wraps to 20, while 340 would
    // become -20. With speed 12 and a frame of 1/60 s, `k` is 0.2 and the result is 354.
    float delta = Wrap360(target - current);
    if (delta > 180) delta -= 360;
    const float k = std::clamp(speed * time().DeltaTime(), 0.0f, 1.0f);
    return current + delta * k;
}

void BaseGun::Update() {
    if (!isAutoControlGun) AimByJoystick();
    OnUpdate();
}

void BaseGun::AimByJoystick() {
    platform::FloatingJoystick* stick = joystick.Get();
    if (!stick || !stick->HasInput()) return;
    const float target = std::atan2(stick->Vertical(), stick->Horizontal()) * kRadToDeg + offsetZ;
    const float next = EasedAngle(target);
    // Tests the eased step, not the target. With minMove 270 and maxMove 90, 300 and 45 pass,
    // while 180 is refused and the gun keeps its angle.
    if (next >= minMove || next <= maxMove) {
        Vector3 euler = transform().EulerAngles();
        euler.z = next;
        transform().SetEulerAngles(euler);
    }
    const Vector3 e = transform().EulerAngles();
    platform::Log::Tracef("Gun euler angles ({}, {}, {})", e.x, e.y, e.z);
}

void BaseGun::AutoRotateByEnemy(BaseEnemy* baseEnemy) {
    if (!baseEnemy) return;
    const Vector3 from = transform().Position();
    const Vector3 to = baseEnemy->transform().Position();
    Vector2 dir{to.x - from.x, to.y - from.y};
    const float length = dir.Magnitude();
    // An enemy on top of the gun gives a zero direction, for which atan2 returns 0, so the gun
    // turns to `offsetZ`.
    dir = length < 0.00001f ? Vector2{} : dir / length;
    Vector3 euler = transform().EulerAngles();
    euler.z = std::atan2(dir.y, dir.x) * kRadToDeg + offsetZ;
    transform().SetEulerAngles(euler);
}

// One call covers only one frame's share of the turn, so a full turn takes repeated calls.
void BaseGun::RotateByPoint(Vector3 point) {
    const Vector3 from = dirPos ? dirPos->Position() : transform().Position();
    const float target = std::atan2(point.y - from.y, point.x - from.x) * kRadToDeg + offsetZ;
    Vector3 euler = transform().EulerAngles();
    euler.z = EasedAngle(target);
    transform().SetEulerAngles(euler);
}

}  // namespace rg
