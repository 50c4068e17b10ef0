// What every boss shares: the set-up's rounding, the hit and its sound, the death in its order
// (seeds, egg, slide, BossDeath), and a plan that dies with the boss, its first move included.

#include "combat/SmallSpiderTrainBoss.h"
#include "combat/SpiderTrainBoss.h"
#include "core/Tag.h"
#include "train/HealBar.h"

#include "platform/tween/TweenManager.h"

#include "combat/BossTestSupport.h"

#include <algorithm>

namespace rg {
namespace {

using testing::BossArena;

TEST_F(BossArena, SetUpScalesByTheTurnRatesRoundingHalvesToEven) {
    struct Case {
        int hp;
        float hpRate;
        int damage;
        float damageRate;
        int wantHp, wantDamage;
    };
    for (const Case& c : {Case{1000, 1.5f, 25, 0.5f, 1500, 12}, Case{35, 0.5f, 35, 0.5f, 18, 18},
                          Case{600, 0.7f, 40, 0.6f, 420, 24}, Case{1, 0.5f, 3, 0.5f, 0, 2}}) {
        BossTemplate t = QuickTemplate(BossKind::SpiderTrainBoss);
        t.Hp = c.hp;
        t.BaseDamage = c.damage;
        log->Clear();
        BaseBoss& boss = Spawn(t, c.damageRate, c.hpRate);
        // A boss left with no health could never be killed: the data error is named.
        EXPECT_EQ(log->Contains("rounds to 0; it cannot be hit"), c.wantHp <= 0) << c.hp << " x " << c.hpRate;
        EXPECT_EQ(boss.currentHp, c.wantHp) << c.hp << " x " << c.hpRate;
        EXPECT_EQ(boss.currentDamage, c.wantDamage) << c.damage << " x " << c.damageRate;
        EXPECT_EQ(boss.healBar->maxHp, c.wantHp);
        scene.Destroy(boss.gameObject());
        Step(0.05);
    }
}

TEST_F(BossArena, CreateMakesTheTemplatesKindWithAnEnabledBossTaggedHitBox) {
    BaseBoss& big = BaseBoss::Create(scene, QuickTemplate(BossKind::SpiderTrainBoss), {testing::kBossSpawnX, -2.2f, 0});
    BaseBoss& small = BaseBoss::Create(scene, QuickTemplate(BossKind::SmallSpiderTrainBoss), {-9, -2.2f, 0});
    EXPECT_NE(dynamic_cast<SpiderTrainBoss*>(&big), nullptr);
    EXPECT_NE(dynamic_cast<SmallSpiderTrainBoss*>(&small), nullptr);
    for (BaseBoss* boss : {&big, &small}) {
        ASSERT_TRUE(boss->collider2D);
        EXPECT_TRUE(boss->collider2D->enabled());
        EXPECT_TRUE(boss->collider2D->CompareTag(Tag::Boss));
        EXPECT_EQ(boss->collider2D->GetComponent<BaseBoss>(), boss);
        EXPECT_TRUE(boss->skeleton && boss->skeleton->skeletonData());
        EXPECT_TRUE(boss->attackPos);
    }
    EXPECT_EQ(big.speedMove, 12);
    EXPECT_EQ(big.data.Hp, 100);
}

TEST_F(BossArena, TheKillingHitSoundsThenTheBossDiesDropsAndSlidesAwayBeforeBossDeath) {
    BaseBoss& boss = Spawn(QuickTemplate(BossKind::SpiderTrainBoss));
    Step(0.1);
    boss.TakeDamage(60, false);
    EXPECT_EQ(boss.currentHp, 40);
    EXPECT_TRUE(seeds->drops.empty());

    log->Clear();
    const platform::Vector3 at = boss.transform().Position();
    boss.TakeDamage(45, true);
    EXPECT_EQ((Plays()), (std::vector<std::string>{"MeleeEnemyTakeDamage", "BossDead"}));
    EXPECT_FALSE(boss.collider2D->enabled());
    EXPECT_EQ(boss.skeleton->AnimationName(), boss.deathAnim);
    EXPECT_TRUE(boss.deathFx->gameObject().activeSelf());
    ASSERT_EQ(seeds->drops.size(), 1u);
    const auto& drop = seeds->drops[0];
    EXPECT_EQ(drop.index, 2);
    EXPECT_EQ(drop.count, 5);
    EXPECT_EQ(drop.at.x, at.x);
    EXPECT_EQ((std::vector<float>{drop.minX, drop.maxX, drop.minY, drop.maxY}), (std::vector<float>{-2, 2, 1, 3}));
    EXPECT_TRUE(game->isHasEgg);

    // Later hits are ignored: no sound, no second death.
    boss.TakeDamage(10, false);
    EXPECT_EQ((Plays()).size(), 2u);
    EXPECT_EQ(seeds->drops.size(), 1u);

    // The slide runs to x = -15; the turn goes on only once the boss is gone.
    platform::Ref<BaseBoss> ref(&boss);
    EXPECT_TRUE(level->isHasBossInTurn);
    float lastX = at.x;
    ASSERT_TRUE(StepUntil([&] {
        if (!ref) return true;
        EXPECT_LE(ref->transform().Position().x, lastX + 1e-4f);
        lastX = ref->transform().Position().x;
        EXPECT_TRUE(level->isHasBossInTurn);
        return false;
    }));
    EXPECT_NEAR(lastX, BaseBoss::kExitX, 0.2f);
    EXPECT_FALSE(level->isHasBossInTurn);
    EXPECT_FALSE(level->isHasBossInCheckpoint);
    EXPECT_FALSE(log->Contains("Move back to start position"));
}

// The first move is made inside the set-up, before the start step gives the boss its id; the
// death and the destruction must stop it all the same.
TEST_F(BossArena, EveryMoveAndWaitDiesWithTheBossTheFirstMoveWithItsEmptyIdToo) {
    auto& tweens = scene.tweens();
    {
        BaseBoss& boss = Spawn(QuickTemplate(BossKind::SpiderTrainBoss));
        EXPECT_TRUE(boss.instanceId.empty());
        EXPECT_TRUE(tweens.IsTweening(std::string()));
        platform::Ref<BaseBoss> ref(&boss);
        Step(0.05);
        EXPECT_FALSE(boss.instanceId.empty());
        boss.TakeDamage(1000, false);
        EXPECT_FALSE(tweens.IsTweening(std::string()));
        EXPECT_FALSE(tweens.IsTweening(boss.instanceId));
        log->Clear();
        ASSERT_TRUE(StepUntil([&] { return !ref; }));
        Step(3);
        EXPECT_FALSE(log->Contains("Check To Attack"));
        EXPECT_FALSE(log->Contains("to attack"));
    }
    // Destroyed (as leaving the level does) in the middle of its wait before a strike, for both bosses.
    for (BossKind kind : {BossKind::SpiderTrainBoss, BossKind::SmallSpiderTrainBoss}) {
        BaseBoss& boss = Spawn(QuickTemplate(kind));
        ASSERT_TRUE(StepUntil([&] { return log->Contains("to attack 1"); }));
        const std::string id = boss.instanceId;
        EXPECT_TRUE(tweens.IsTweening(id));
        platform::Transform* body = &boss.transform();
        scene.Destroy(boss.gameObject());
        Step(0.05);
        EXPECT_FALSE(tweens.IsTweening(id));
        EXPECT_FALSE(tweens.IsTweeningTarget(body));
        log->Clear();
        Step(3);
        EXPECT_FALSE(log->Contains("Move back to start position"));
    }
}

}  // namespace
}  // namespace rg
