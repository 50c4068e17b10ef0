#pragma once
// The scene's holder of the shared pools: the enemies' death, muzzle, bite and impact effects by
// slot, the enemies' bullets, the experience seeds and the abilities' effects. Every field is a
// designer-set reference to a pool object of the scene.

#include "core/Singleton.h"
#include "pools/EnemyBulletActivePooling.h"
#include "pools/MultiEffectFxPooling.h"
#include "progression/AbilitiesFxPooling.h"
#include "progression/ExpsPooling.h"

#include "platform/Ref.h"

namespace rg {

class ObjectPooling : public Singleton<ObjectPooling> {
public:
    platform::Ref<MultiEffectFxPooling> enemyDeathFxPooling;        // slots: EnemyName
    platform::Ref<MultiEffectFxPooling> enemyMuzzleFxPooling;       // no slot is used
    platform::Ref<EnemyBulletActivePooling> enemyBulletFxPooling;   // slots: EnemyBulletFx
    platform::Ref<MultiEffectFxPooling> enemyMeleeAttackFxPooling;  // slots: EnemyMeleeAttackFx
    platform::Ref<MultiEffectFxPooling> enemyImpactFxPooling;       // slots: EnemyBulletFx
    platform::Ref<ExpsPooling> expsPooling;                         // slots: ExpSeedType
    platform::Ref<AbilitiesFxPooling> abilitiesFxPooling;           // slots: AbilityFxType
};

}  // namespace rg
