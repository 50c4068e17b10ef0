// The spider trains' choice of strikes by the train's health: strike 1 then strike 2 against a
// healthy train, alternation below 80 %, the big boss's leave below half and its five final
// strikes, the small boss striking on forever, and the small boss dying inside its wait.

#include "combat/SmallSpiderTrainBoss.h"
#include "combat/SpiderTrainBoss.h"

#include "platform/tween/TweenManager.h"

#include "combat/BossTestSupport.h"

namespace rg {
namespace {

using testing::BossArena;
using Order = std::vector<int>;

class SpiderTrainBossTest : public BossArena {
protected:
    // Steps until `count` strikes have been chosen and the last one has landed.
    bool StepStrikes(std::size_t count, double maxSeconds = 60) {
        const int hitsBefore = HitSounds();
        return StepUntil([&] { return Strikes().size() >= count && HitSounds() - hitsBefore >= static_cast<int>(count); },
                         maxSeconds);
    }
    int HitSounds() const { return log->Count("Play sound BossSpiderHitTrain"); }
};

TEST_F(SpiderTrainBossTest, AHealthyTrainGetsStrikeOneAfterTheStartDelayThenStrikeTwo) {
    auto& boss = Spawn<SpiderTrainBoss>(QuickTemplate(BossKind::SpiderTrainBoss));
    ASSERT_TRUE(StepUntil([&] { return log->Contains("Percent > 80"); }));
    EXPECT_NEAR(boss.transform().Position().x, boss.startX, SpiderTrainBoss::kSpotJitter + 1e-3f);
    EXPECT_TRUE(log->Contains("Delay 1 to attack 1"));
    ASSERT_TRUE(StepStrikes(3));
    EXPECT_EQ(Strikes(), (Order{1, 2, 2}));
    EXPECT_TRUE(log->Contains("Delay 0.75 to attack 2"));
    // Each strike lands once on the train with the boss's damage.
    EXPECT_EQ(train->currentHp, testing::kTrainRecordHp - 3 * boss.currentDamage);
    EXPECT_TRUE(boss.isFirstAttacked);

    // A revival restarts the plan: the count goes back to 0 but the first strike stays spent.
    log->Clear();
    boss.StartMove();
    EXPECT_EQ(boss.waveAttack, 0);
    ASSERT_TRUE(StepStrikes(1));
    EXPECT_EQ(Strikes(), (Order{2}));
}

TEST_F(SpiderTrainBossTest, BetweenHalfAndEightyPercentBothBossesAlternateFromStrikeOne) {
    for (BossKind kind : {BossKind::SpiderTrainBoss, BossKind::SmallSpiderTrainBoss}) {
        log->Clear();
        SetTrainPercent(0.7f);
        BaseBoss& boss = Spawn(QuickTemplate(kind), 0);  // harmless strikes keep the train in its band
        ASSERT_TRUE(StepStrikes(4)) << BossKindText(kind);
        EXPECT_EQ(Strikes(), (Order{1, 2, 1, 2})) << BossKindText(kind);
        EXPECT_EQ(log->Count("50 < Percent > 80"), 4);
        EXPECT_TRUE(log->Contains("Delay 0.5 to attack"));
        scene.Destroy(boss.gameObject());
        Step(0.05);
    }
}

TEST_F(SpiderTrainBossTest, ATrainDroppingBelowHalfMakesTheBigBossLeaveWithoutDrops) {
    SetTrainPercent(0.55f);
    BossTemplate t = QuickTemplate(BossKind::SpiderTrainBoss);
    t.BaseDamage = 100;  // one strike takes the train to 45 %
    auto& boss = Spawn<SpiderTrainBoss>(t);
    platform::Ref<SpiderTrainBoss> ref(&boss);
    ASSERT_TRUE(StepUntil([&] { return boss.IsLeaving(); }));
    EXPECT_EQ(Strikes(), (Order{1}));
    EXPECT_TRUE(log->Contains("Percent < 0.5"));
    EXPECT_LT(boss.transform().LocalScale().x, 0);
    EXPECT_EQ(boss.transform().LocalScale().z, 1);

    // Three times the speed, straight to the left edge.
    const double leftAt = Now();
    const float fromX = boss.transform().Position().x;
    const double expected = (fromX - BaseBoss::kExitX) / (3 * boss.speedMove);
    ASSERT_TRUE(StepUntil([&] { return !ref; }));
    EXPECT_NEAR(Now() - leftAt, expected, 0.05);
    EXPECT_TRUE(seeds->drops.empty());
    EXPECT_FALSE(game->isHasEgg);
    EXPECT_FALSE(level->isHasBossInTurn);
    EXPECT_EQ(Strikes().size(), 1u);
}

TEST_F(SpiderTrainBossTest, ALeavingBigBossKeepsItsBarAndItsRunAndCanStillBeShotDead) {
    SetTrainPercent(0.55f);
    BossTemplate t = QuickTemplate(BossKind::SpiderTrainBoss);
    t.BaseDamage = 100;
    auto& boss = Spawn<SpiderTrainBoss>(t);
    platform::Ref<SpiderTrainBoss> ref(&boss);
    platform::AnimationState::Entry before;
    ASSERT_TRUE(StepUntil([&] {
        if (boss.IsLeaving()) return true;
        before = boss.skeleton->state().GetCurrent(0);
        return false;
    }));
    // It turns round mid-run: the same run goes on, not a fresh one from its first frame.
    EXPECT_EQ(boss.skeleton->state().GetCurrent(0).get(), before.get());
    ASSERT_TRUE(boss.healBar);
    EXPECT_TRUE(boss.healBar->gameObject().activeInHierarchy());

    Step(0.1);
    ASSERT_TRUE(ref);
    boss.TakeDamage(boss.currentHp, false);
    ASSERT_TRUE(StepUntil([&] { return !ref; }));
    ASSERT_EQ(seeds->drops.size(), 1u);
    EXPECT_TRUE(game->isHasEgg);
    EXPECT_FALSE(level->isHasBossInTurn);
}

TEST_F(SpiderTrainBossTest, MetBelowHalfTheBigBossStrikesFiveTimesThenLeaves) {
    SetTrainPercent(0.4f);
    auto& boss = Spawn<SpiderTrainBoss>(QuickTemplate(BossKind::SpiderTrainBoss), 0);
    platform::Ref<SpiderTrainBoss> ref(&boss);
    ASSERT_TRUE(StepUntil([&] { return !ref; }));
    EXPECT_EQ(Strikes(), (Order{1, 2, 1, 2, 1}));
    EXPECT_EQ(HitSounds(), 5);
    EXPECT_TRUE(seeds->drops.empty());
    EXPECT_FALSE(level->isHasBossInTurn);
}

TEST_F(SpiderTrainBossTest, ATrainBrokenDuringAStrikeLeavesTheBossIdleAtItsSpot) {
    for (BossKind kind : {BossKind::SpiderTrainBoss, BossKind::SmallSpiderTrainBoss}) {
        log->Clear();
        train->currentHp = testing::kTrainRecordHp;
        BaseBoss& boss = Spawn(QuickTemplate(kind), 0);
        ASSERT_TRUE(StepUntil([&] { return HitSounds() == 1; })) << BossKindText(kind);
        train->currentHp = 0;
        Step(4);
        EXPECT_EQ(Strikes(), (Order{1})) << BossKindText(kind);
        EXPECT_EQ(boss.skeleton->AnimationName(), boss.idleAnim);
        EXPECT_NEAR(boss.transform().Position().x, -6, SpiderTrainBossBase::kSpotJitter + 1e-3f);
        EXPECT_TRUE(level->isHasBossInTurn);
        scene.Destroy(boss.gameObject());
        Step(0.05);
    }
}

TEST_F(SpiderTrainBossTest, TheSmallBossKeepsAlternatingBelowHalfAndNeverLeaves) {
    SetTrainPercent(0.3f);
    auto& boss = Spawn<SmallSpiderTrainBoss>(QuickTemplate(BossKind::SmallSpiderTrainBoss), 0);
    ASSERT_TRUE(StepStrikes(8));
    EXPECT_EQ(Strikes(), (Order{1, 2, 1, 2, 1, 2, 1, 2}));
    EXPECT_EQ(log->Count("Percent < 50 -> "), 8);
    EXPECT_GT(boss.transform().LocalScale().x, 0);
    EXPECT_TRUE(level->isHasBossInTurn);
}

TEST_F(SpiderTrainBossTest, TheSmallBossKilledInItsWaitNeitherDashesNorReturnsButStillSlidesAway) {
    auto& boss = Spawn<SmallSpiderTrainBoss>(QuickTemplate(BossKind::SmallSpiderTrainBoss));
    platform::Ref<SmallSpiderTrainBoss> ref(&boss);
    ASSERT_TRUE(StepUntil([&] { return log->Contains("Delay 1 to attack 1"); }));
    Step(0.5);  // half-way through the wait
    boss.TakeDamage(boss.currentHp, false);
    log->Clear();
    float lastX = boss.transform().Position().x;
    ASSERT_TRUE(StepUntil([&] {
        if (!ref) return true;
        EXPECT_LE(ref->transform().Position().x, lastX + 1e-4f) << "it turned back toward the train";
        lastX = ref->transform().Position().x;
        return false;
    }));
    EXPECT_FALSE(log->Contains("Move back to start position"));
    EXPECT_FALSE(log->Contains("Play sound BossSpiderHitTrain"));
    EXPECT_EQ(train->currentHp, testing::kTrainRecordHp);
    EXPECT_FALSE(level->isHasBossInTurn);
    EXPECT_EQ(seeds->drops.size(), 1u);
}

}  // namespace
}  // namespace rg
