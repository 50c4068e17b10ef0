// The pools of the level (the enemies, their bullets and effects, the gun's bullets and effects)
// and the sound manager.

#include "app/GameSceneBuilder.h"

#include "audio/SoundManager.h"
#include "combat/BulletPrefabs.h"
#include "combat/MeleeGroundEnemyBuilder.h"
#include "combat/RangedFlyEnemyBuilder.h"
#include "pools/BulletActivePooling.h"
#include "pools/DamageTextActivePooling.h"
#include "pools/EffectActivePooling.h"
#include "pools/EnemyBulletActivePooling.h"
#include "pools/EnemyPooling.h"
#include "pools/FloatingTextPooling.h"
#include "pools/MultiEffectFxPooling.h"
#include "pools/ObjectPooling.h"
#include "pools/ScheduleReserve.h"
#include "pools/WorldText.h"
#include "progression/AbilitesSystem.h"
#include "progression/AbilitesSystemBuilder.h"
#include "progression/AbilitiesFxPooling.h"
#include "progression/ExpSeedBuilder.h"
#include "progression/ExpSeedData.h"
#include "progression/ExpsPooling.h"

#include "platform/Log.h"
#include "platform/Paths.h"

namespace rg::app {

using namespace rg::platform;

void GameSceneBuilder::BuildPools() {
    GameObject& root = Object("Pools");
    Transform& parent = root.transform();

    // Slots by enemy type; type 0 is no enemy.
    EnemyPooling& enemies = Object("EnemyPooling", &parent).AddComponent<EnemyPooling>();
    DataErrors errors;
    enemies.miniTemplates = {{},
                             MeleeGroundEnemyBuilder::SpiderTemplate(EnemyName::SpiderCreep1, errors),
                             MeleeGroundEnemyBuilder::SpiderTemplate(EnemyName::SpiderCreep2, errors),
                             RangedFlyEnemyTemplate()};
    for (const std::string& problem : errors) Log::Error("GameScene: " + problem);
    const GameTuning::Pools& ahead = tuning_.pools;
    ScheduleReserve& schedule = Object("ScheduleReserve", &parent).AddComponent<ScheduleReserve>();
    schedule.routines = ahead.routines;
    schedule.tweens = ahead.tweens;
    schedule.sequences = ahead.sequences;
    schedule.sequenceItems = ahead.sequenceItems;
    enemies.miniReserveCounts = ahead.enemies;

    // The gun's bullets, its muzzle flash and the sparks where its bullets hit.
    gunBullets_ = &Object("GunBulletPooling", &parent).AddComponent<BulletActivePooling>();
    gunBullets_->templateObj = BulletPrefabs::GunBullet();
    gunMuzzles_ = &Object("GunMuzzlePooling", &parent).AddComponent<EffectActivePooling>();
    gunMuzzles_->templateObj = BulletPrefabs::MuzzleFlash();
    gunImpacts_ = &Object("GunImpactPooling", &parent).AddComponent<EffectActivePooling>();
    gunImpacts_->templateObj = BulletPrefabs::GunImpact();
    gunBullets_->reserveCount = ahead.gunBullets;
    gunMuzzles_->reserveCount = ahead.gunMuzzles;
    gunImpacts_->reserveCount = ahead.gunImpacts;

    auto& damageTexts = Object("DamageTextPooling", &parent).AddComponent<DamageTextActivePooling>();
    damageTexts.templateObj = WorldText::Template("DamageText");
    damageTexts.reserveCount = ahead.damageTexts;
    auto& floatingTexts = Object("FloatingTextPooling", &parent).AddComponent<FloatingTextPooling>();
    floatingTexts.templateObj = WorldText::Template("FloatingText");
    floatingTexts.reserveCount = ahead.floatingTexts;

    // The shared pools; their templates come with the enemies, bullets, seeds and abilities.
    ObjectPooling& shared = Object("ObjectPooling", &parent).AddComponent<ObjectPooling>();
    shared.enemyDeathFxPooling = &Object("EnemyDeathFxPooling", &parent).AddComponent<MultiEffectFxPooling>();
    shared.enemyMuzzleFxPooling = &Object("EnemyMuzzleFxPooling", &parent).AddComponent<MultiEffectFxPooling>();
    shared.enemyBulletFxPooling = &Object("EnemyBulletFxPooling", &parent).AddComponent<EnemyBulletActivePooling>();
    shared.enemyMeleeAttackFxPooling =
        &Object("EnemyMeleeAttackFxPooling", &parent).AddComponent<MultiEffectFxPooling>();
    shared.enemyImpactFxPooling = &Object("EnemyImpactFxPooling", &parent).AddComponent<MultiEffectFxPooling>();
    // The seeds' three templates and their flight; broken seed data leaves a bare pool (start-up
    // refuses such data, so only a test scene gets here).
    DataErrors seedErrors;
    if (auto seeds = ExpSeedData::Load(DataFile(ExpSeedData::kFileName), seedErrors)) {
        shared.expsPooling = &ExpSeedBuilder::BuildPool(scene_, &parent, *seeds);
    } else {
        for (const std::string& problem : seedErrors) Log::Error("GameScene: " + problem);
        shared.expsPooling = &Object("ExpsPooling", &parent).AddComponent<ExpsPooling>();
    }
    AbilitiesFxPooling& abilityFx = Object("AbilitiesFxPooling", &parent).AddComponent<AbilitiesFxPooling>();
    shared.abilitiesFxPooling = &abilityFx;
    abilityFx.miniReserveCounts = ahead.abilityFx;
    shared.expsPooling->miniReserveCounts = ahead.seeds;
    shared.enemyDeathFxPooling->miniReserveCounts = ahead.enemyDeathFx;
    shared.enemyBulletFxPooling->miniReserveCounts = ahead.enemyBullets;
    shared.enemyMeleeAttackFxPooling->miniReserveCounts = ahead.enemyMeleeAttackFx;
    shared.enemyImpactFxPooling->miniReserveCounts = ahead.enemyImpactFx;
    // The ability asset, the icons and the death bomb's template.
    AbilitesSystemBuilder::Build(AbilitesSystem::Instance(), abilityFx);
    // Death effects by EnemyName (slot 0 stays empty), the spiders' bite by EnemyMeleeAttackFx.
    shared.enemyDeathFxPooling->miniTemplates = {{},
                                                 MeleeGroundEnemyBuilder::DeathFxTemplate(EnemyName::SpiderCreep1),
                                                 MeleeGroundEnemyBuilder::DeathFxTemplate(EnemyName::SpiderCreep2),
                                                 RangedFlyEnemyDeathFxTemplate()};
    shared.enemyMeleeAttackFxPooling->miniTemplates = {MeleeGroundEnemyBuilder::BiteFxTemplate()};
    // Slots by EnemyBulletFx: the bat's.
    shared.enemyBulletFxPooling->miniTemplates = {BulletPrefabs::BatBullet()};
    shared.enemyImpactFxPooling->miniTemplates = {BulletPrefabs::BatBulletImpact()};

    if (context_.sounds) SoundManager::Create(scene_, std::move(*context_.sounds));
}

}  // namespace rg::app
