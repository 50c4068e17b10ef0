#include "progression/DeathBombFx.h"

#include "combat/BaseEnemy.h"
#include "core/Tag.h"
#include "train/TrainController.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/tween/TweenManager.h"

namespace rg {

void DeathBombFx::Show() {
    if (!circleCollider) circleCollider = GetComponent<platform::CircleCollider2D>();
    platform::CircleCollider2D* circle = circleCollider.Get();
    if (!circle) {
        platform::Log::Errorf("{}: the death bomb has no circle collider; it damages nothing", gameObject().Name());
        return;
    }
    // A copy shown again before its blast ended starts over.
    scene().tweens().KillTarget(circle);
    circle->SetEnabled(true);
    circle->SetRadius(startSizeCollider);
    platform::Ref<platform::CircleCollider2D> ref(*circle);
    scene()
        .tweens()
        .To<float>(
            circle, [ref] { return ref ? ref->radius() : 0.0f; },
            [ref](float radius) {
                if (ref) ref->SetRadius(radius);
            },
            endSizeCollider, scaleDuration)
        .SetEase(platform::Ease::OutCubic)
        .OnComplete([ref] {
            if (ref) ref->SetEnabled(false);
        });
}

void DeathBombFx::OnTriggerEnter2D(platform::Collider2D& other) {
    if (!circleCollider || !circleCollider->enabled() || !other.CompareTag(Tag::Enemy)) return;
    // The hit box is a child of the enemy, as for bullets.
    platform::Transform* parent = other.transform().Parent();
    if (BaseEnemy* enemy = parent ? parent->GetComponent<BaseEnemy>() : nullptr) {
        enemy->TakeDamage(BombDamage(), false);
    }
}

int DeathBombFx::BombDamage() const {
    // Only a train already in the scene: asking for one must not make one.
    if (!TrainController::Instantiated() && scene().FindObjectsOfType<TrainController>().empty()) return 0;
    const BaseGun* gun = TrainController::Instance().gun.Get();
    return gun ? gun->currentInfo.damage : 0;
}

}  // namespace rg
