#pragma once
// The gun on the train, the player's only weapon. It turns toward the joystick's direction (or,
// on auto control, straight at the enemy the level picks) and, between StartShoot and StopShoot,
// fires in the rhythm of its record: each cycle plays the shot animation of the gun and of the
// gunner, and the gun skeleton's "Fire" event shows the muzzle flash and spawns the volleys of
// side-by-side bullets. The abilities raise its damage and shorten its cycle on a working copy of
// the record, so a new level starts from the record again.

#include "combat/BaseEnemy.h"
#include "core/EventCallback.h"
#include "core/GunData.h"
#include "pools/BulletActivePooling.h"
#include "pools/EffectActivePooling.h"
#include "progression/AbilityType.h"

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Transform.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/ui/FloatingJoystick.h"

#include <optional>
#include <string>
#include <vector>

namespace rg {

class CharacterController;

class BaseGun : public platform::Component {
public:
    GunInfo gunInfo;
    // Carries the level's boosts; its damage and shootDuration drive firing.
    GunInfo currentInfo;

    // Taken from UiManager when the gun starts, unless set before.
    platform::Ref<platform::FloatingJoystick> joystick;
    // The gun art's rest angle, added to every aiming angle (degrees).
    float offsetZ = 0;

    platform::Ref<EffectActivePooling> muzzlePooling;
    platform::Ref<BulletActivePooling> bulletPooling;
    // The bullets' impact effect.
    platform::Ref<EffectActivePooling> impactPooling;

    // Where bullets appear; its local up axis spreads side-by-side bullets.
    platform::Ref<platform::Transform> spawnBulletTran;
    platform::Ref<platform::Transform> spawnMuzzle;
    // Where the gunner's hands hold the gun.
    std::vector<platform::Ref<platform::Transform>> handPoses;

    // Enemies inside the range circle; nothing reads it.
    int currentEnemyInRange = 0;

    // Found among the gun's children when it starts, unless set before.
    platform::Ref<platform::SkeletonAnimation> skeleton;
    std::string shootAnim = "shoot";
    std::string idleAnim = "idle";

    // Share of the remaining angle covered per second of frame time.
    float speed = 12;
    // Found when the gun starts, unless set before.
    platform::Ref<CharacterController> character;
    // Origin of RotateByPoint; the gun itself when unset.
    platform::Ref<platform::Transform> dirPos;
    // Arc of joystick aiming (degrees): with minMove above maxMove the allowed arc wraps through 0;
    // with minMove at most maxMove every angle passes.
    float minMove = 0;
    float maxMove = 360;
    float delayMultiShoot = 0.02f;
    float offsetDoubleShoot = 0.2f;

    // The level controller aims the gun; the joystick is ignored.
    bool isAutoControlGun = false;

    void InitInfo(const GunInfo& gunInfo);
    void ChangeBaseDamagePercent(float percent);
    void ChangeShootDurationPercent(float percent);

    // Turns the gun at once toward the enemy; nothing without one.
    void AutoRotateByEnemy(BaseEnemy* baseEnemy);
    // Turns the gun toward `point` with the joystick's easing, no arc limit.
    void RotateByPoint(platform::Vector3 point);
    void ChangeEnemyInRangeCount(int offset) { currentEnemyInRange += offset; }

    bool IsFiring() const { return firing_.has_value(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    // The slots of a derived gun: when it starts, and each frame.
    virtual void OnStart() {}
    virtual void OnUpdate() {}

    // Volleys per shot (MultiShoot) and bullets per volley (DoubleShoot), from the abilities.
    virtual int ShootCount(AbilityType type) const;

    // The eased turn from the current z angle toward `target` (degrees, 0..360 for c).
    float EasedAngle(float target) const;

private:
    void StartShoot();
    void StopShoot();
    void OnFire();
    void AimByJoystick();
    platform::Routine FireLoop();
    platform::Routine BulletVolleys();

    EventCallback startShootCallback_;
    EventCallback stopShootCallback_;
    std::optional<platform::RoutineHandle> firing_;
    bool eventsHooked_ = false;
};

}  // namespace rg
