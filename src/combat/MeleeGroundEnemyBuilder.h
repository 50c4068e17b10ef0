#pragma once
// Builds the spider templates the enemy pool clones: the enemy on a kinematic body, its drawn
// skeleton, the "Enemy"-tagged trigger child, the foot where the bite shows and an auto-hiding
// health bar. The numbers come from assets/data/enemies.json, the animations from
// assets/data/skeletons/spiders.json.

#include "combat/MeleeGroundEnemy.h"

#include "platform/JsonReader.h"
#include "platform/Prefab.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/anim/SkeletonData.h"

#include <memory>
#include <string>

namespace rg {

// One enemy kind's designer numbers.
struct EnemyNumbers {
    int baseHp = 20;
    int baseDamage = 4;
    int coinReward = 1;
    int expSeedType = 0;
    int expSeedCount = 1;
    float speedMove = 2.4f;
};

struct MeleeGroundEnemyBuilder {
    static constexpr const char* kNumbersFile = "enemies.json";
    static constexpr const char* kSkeletonFile = "skeletons/spiders.json";

    // The section `name` ("SpiderCreep1") of an enemies file; problems go to `errors`, missing
    // fields keep the defaults.
    static EnemyNumbers ReadNumbers(const nlohmann::json& file, const std::string& name, const std::string& label,
                                    platform::DataErrors& errors);
    static EnemyNumbers LoadNumbers(const std::string& name, platform::DataErrors& errors);
    static std::shared_ptr<const platform::SkeletonData> LoadSkeleton(const std::string& name,
                                                                      platform::DataErrors& errors);

    // `kind` is EnemyName SpiderCreep1 (small) or SpiderCreep2 (big). A null skeleton draws a
    // still spider.
    static platform::Prefab<BaseEnemy> SpiderTemplate(EnemyName kind, const EnemyNumbers& numbers,
                                                      std::shared_ptr<const platform::SkeletonData> skeleton);
    // Loads both files itself (errors reported in `errors`).
    static platform::Prefab<BaseEnemy> SpiderTemplate(EnemyName kind, platform::DataErrors& errors);

    // The splat left where a spider dies (enemyDeathFxPooling slot `kind`); it switches itself off
    // when its particles end, as the death sequence takes it without a return.
    static platform::Prefab<platform::ParticleEffect> DeathFxTemplate(EnemyName kind);
    // The bite's spark at the spider's foot (enemyMeleeAttackFxPooling slot 0).
    static platform::Prefab<platform::ParticleEffect> BiteFxTemplate();
};

}  // namespace rg
