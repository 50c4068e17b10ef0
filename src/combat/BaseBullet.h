#pragma once
// The base of the gun's and the enemies' bullets: a pooled trigger that flies straight along its
// own x axis at `speedMove` while `isCanMove`, and is put back in its pool (switched off) when it
// touches a play-area boundary. The kinds of bullet add what their hits do by overriding
// OnTriggerEnter2D and running this base step first. Designer values are the defaults below.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/physics/Rigidbody2D.h"

namespace rg {

class BaseBullet : public platform::Component {
public:
    // Found on the bullet's object when it starts flying, if not set.
    platform::Ref<platform::Rigidbody2D> rb;
    // Damage of this bullet, set by the pool each time it is shown.
    int damage = 0;
    // Designer data: chance of a critical hit in percent (0 = never), and its bonus as a
    // fraction of `damage` (0.5 = +50 %).
    float critPercent = 0;
    float damageCritPercent = 0.5f;
    // Designer data: world units per second, and the factor on the local x axis (its sign
    // flies the bullet forward or backward).
    float speedMove = 20;
    int dirBullet = 1;
    // Designer data: the bullet's own effect (its trail), played each time it is shown.
    platform::Ref<platform::ParticleEffect> fx;

    // True while the bullet flies.
    bool isCanMove = false;
    // Whether the last damage computed was critical.
    bool isHasCrit = false;

    void Move();
    void StopMove();
    void SetInfo(int damageValue);
    void SetInfo(int damageValue, float critChance, float critBonus);

    // Draws whether a hit with this chance (percent) is critical: a whole number r from 1 to 99
    // must be at most the chance's whole part, and for a fractional chance a real number from
    // 0 to 1 must also be at most the fraction.
    static bool CanHitCrit(float critPercent);

    // The damage of one hit with its crit drawn; sets `isHasCrit`. A chance of 0 draws nothing.
    int DamageWithCrit();

    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

protected:
    // Puts the bullet back in its pool.
    void Deactivate();
};

}  // namespace rg
