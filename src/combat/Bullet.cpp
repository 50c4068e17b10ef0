/*
 * Turns a bullet's contact with a tagged target into an impact effect and a hit. The tag decides
 * where the behaviour is looked for: on the collider's parent for an enemy, on the collider's own
 * object for a boss. The bullet is spent in both cases, even if no behaviour is found.
 */
#include "combat/Bullet.h"

#include "combat/BaseBoss.h"
#include "combat/BaseEnemy.h"
#include "core/Tag.h"
#include "pools/EffectActivePooling.h"
#include "train/TrainController.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/physics/Collider2D.h"

namespace rg {

void Bullet::OnTriggerEnter2D(platform::Collider2D& other) {
    BaseBullet::OnTriggerEnter2D(other);
    if (other.CompareTag(Tag::Enemy)) {
        HitEffect();
        // The hit box is a child of the enemy.
        platform::Transform* parent = other.transform().Parent();
        if (BaseEnemy* enemy = parent ? parent->GetComponent<BaseEnemy>() : nullptr) {
            // Kept in a local so that isHasCrit is read after the call; the evaluation order of
            // arguments is not fixed.
            const int hit = DamageWithCrit();
            enemy->TakeDamage(hit, isHasCrit);
        }
    } else if (other.CompareTag(Tag::Boss)) {
        HitEffect();
        if (BaseBoss* boss = other.GetComponent<BaseBoss>()) {
            const int hit = DamageWithCrit();
            boss->TakeDamage(hit, isHasCrit);
        }
    }
}

// The bullet is stopped and deactivated first, so the early return skips only the effect.
void Bullet::HitEffect() {
    StopMove();
    Deactivate();
    const platform::Vector3 at = transform().Position();
    // Only a train already in the scene: asking for one must not make one.
    if (!TrainController::Instantiated() && scene().FindObjectsOfType<TrainController>().empty()) return;
    BaseGun* gun = TrainController::Instance().gun.Get();
    if (EffectActivePooling* impacts = gun ? gun->impactPooling.Get() : nullptr) impacts->Show(at);
}

}  // namespace rg
