// The pools of the level and the sound manager.

#include "app/GameSceneBuilder.h"
#include "app/StandInEnemy.h"

#include "audio/SoundManager.h"
#include "pools/DamageTextActivePooling.h"
#include "pools/EnemyBulletActivePooling.h"
#include "pools/EnemyPooling.h"
#include "pools/FloatingTextPooling.h"
#include "pools/MultiEffectFxPooling.h"
#include "pools/ObjectPooling.h"
#include "pools/WorldText.h"
#include "progression/AbilitiesFxPooling.h"
#include "progression/ExpsPooling.h"

namespace rg::app {

using namespace rg::platform;

void GameSceneBuilder::BuildPools() {
    GameObject& root = Object("Pools");
    Transform& parent = root.transform();

    // Slots by enemy type; type 0 is no enemy.
    EnemyPooling& enemies = Object("EnemyPooling", &parent).AddComponent<EnemyPooling>();
    enemies.miniTemplates = {{},
                             StandInEnemy::Template("SpiderCreep1", StandInKind::Spider),
                             StandInEnemy::Template("SpiderCreep2", StandInKind::BigSpider),
                             StandInEnemy::Template("BatCreep", StandInKind::Bat)};

    Object("DamageTextPooling", &parent).AddComponent<DamageTextActivePooling>().templateObj =
        WorldText::Template("DamageText");
    Object("FloatingTextPooling", &parent).AddComponent<FloatingTextPooling>().templateObj =
        WorldText::Template("FloatingText");

    // The shared pools; their templates come with the enemies, bullets, seeds and abilities.
    ObjectPooling& shared = Object("ObjectPooling", &parent).AddComponent<ObjectPooling>();
    shared.enemyDeathFxPooling = &Object("EnemyDeathFxPooling", &parent).AddComponent<MultiEffectFxPooling>();
    shared.enemyMuzzleFxPooling = &Object("EnemyMuzzleFxPooling", &parent).AddComponent<MultiEffectFxPooling>();
    shared.enemyBulletFxPooling = &Object("EnemyBulletFxPooling", &parent).AddComponent<EnemyBulletActivePooling>();
    shared.enemyMeleeAttackFxPooling =
        &Object("EnemyMeleeAttackFxPooling", &parent).AddComponent<MultiEffectFxPooling>();
    shared.enemyImpactFxPooling = &Object("EnemyImpactFxPooling", &parent).AddComponent<MultiEffectFxPooling>();
    shared.expsPooling = &Object("ExpsPooling", &parent).AddComponent<ExpsPooling>();
    shared.abilitiesFxPooling = &Object("AbilitiesFxPooling", &parent).AddComponent<AbilitiesFxPooling>();

    if (context_.sounds) SoundManager::Create(scene_, std::move(*context_.sounds));
}

}  // namespace rg::app
