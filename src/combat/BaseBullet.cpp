/*
 * Flies a bullet and works out its damage. Enabling the object calls Move, which raises isCanMove;
 * from then on FixedUpdate sets the velocity afresh from the current right axis, so turning the
 * object turns its flight. Touching either boundary tag switches the object off. DamageWithCrit
 * uses the values left by SetInfo and leaves its verdict in isHasCrit.
 */
#include "combat/BaseBullet.h"

#include "core/Tag.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/physics/Collider2D.h"

#include <cmath>

namespace rg {

void BaseBullet::Move() {
    if (!rb) rb = GetComponent<platform::Rigidbody2D>();
    isCanMove = true;
}

// Clearing the flag only ends the updates in FixedUpdate; the body would keep the last velocity it
// was given.
void BaseBullet::StopMove() {
    isCanMove = false;
    // Rigidbody2D keeps no spin of its own: a turning bullet has nothing more to stop.
    if (platform::Rigidbody2D* body = rb.Get()) body->SetVelocity({});
}

void BaseBullet::SetInfo(int damageValue) { damage = damageValue; }

void BaseBullet::SetInfo(int damageValue, float critChance, float critBonus) {
    damage = damageValue;
    critPercent = critChance;
    damageCritPercent = critBonus;
}

bool BaseBullet::CanHitCrit(float chance) {
    const float fraction = std::fmod(chance, 1.0f);
    const float whole = std::trunc(chance);
    // 1 to 99: the engine's upper end is excluded.
    const int roll = platform::Random::Range(1, 100);
    // A chance of 30 accepts rolls 1 to 30; 99 or more accepts every roll.
    if (fraction == 0) return static_cast<float>(roll) <= whole;
    return static_cast<float>(roll) <= whole && platform::Random::Range(0.0f, 1.0f) <= fraction;
}

int BaseBullet::DamageWithCrit() {
    if (critPercent == 0 || !CanHitCrit(critPercent)) {
        isHasCrit = false;
        return damage;
    }
    isHasCrit = true;
    // With damage 10 and a bonus of 0.5 this adds 5, giving 15.
    const float bonus = damageCritPercent * static_cast<float>(damage);
    return damage + platform::math::RoundToInt(bonus);
}

void BaseBullet::OnEnable() { Move(); }

void BaseBullet::FixedUpdate() {
    if (!isCanMove) return;
    platform::Rigidbody2D* body = rb.Get();
    if (!body) return;
    const platform::Vector3 axis = transform().Right();
    const float speed = static_cast<float>(dirBullet) * speedMove;
    body->SetVelocity({axis.x * speed, axis.y * speed});
}

void BaseBullet::OnTriggerEnter2D(platform::Collider2D& other) {
    // Both kinds of boundary put the bullet away.
    if (other.CompareTag(Tag::BoundaryDestroy) || other.CompareTag(Tag::Boundary)) Deactivate();
}

void BaseBullet::Deactivate() { gameObject().SetActive(false); }

}  // namespace rg
