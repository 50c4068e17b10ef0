#include "combat/EnemyBullet.h"

#include "core/Tag.h"
#include "pools/ObjectPooling.h"
#include "train/TrainController.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/physics/Collider2D.h"

namespace rg {

namespace {

// Asking a singleton for its instance makes one when the scene has none; a bullet must not.
template <typename T> bool HasInScene(const platform::Component& from) {
    return T::Instantiated() || !from.scene().FindObjectsOfType<T>().empty();
}

}  // namespace

void EnemyBullet::OnTriggerEnter2D(platform::Collider2D& other) {
    BaseBullet::OnTriggerEnter2D(other);
    if (other.CompareTag(Tag::Train)) {
        EnemyHitEffect();
        // The train shows its own reaction, not a number.
        if (HasInScene<TrainController>(*this)) TrainController::Instance().TakeDamage(damage, false);
    } else if (other.CompareTag(Tag::CharacterBullet)) {
        EnemyHitEffect();
        other.gameObject().SetActive(false);
    }
}

void EnemyBullet::EnemyHitEffect() {
    StopMove();
    Deactivate();
    const platform::Vector3 at = transform().Position();
    if (!HasInScene<ObjectPooling>(*this)) return;
    if (MultiEffectFxPooling* impacts = ObjectPooling::Instance().enemyImpactFxPooling.Get()) {
        impacts->Show(static_cast<int>(enemyImpactFx), at);
    }
}

}  // namespace rg
