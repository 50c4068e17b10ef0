// A spider train that leaves while the train is broken tells no one; the revival must end the
// boss's part of the turn then, or the turn never ends and the level hangs.

#include "combat/SpiderTrainBoss.h"
#include "train/TrainController.h"

#include "level/LevelTestSupport.h"

namespace rg {
namespace {

using testing::LevelScene;
using testing::MakeCheckpoint;
using testing::MakeTable;
using testing::MakeTurn;

constexpr int kTrainHp = 100;

Level BossTurn() {
    Level level;
    level.checkpointStations.push_back(MakeCheckpoint({{MakeTurn({Enemy(0, 1, 1, 1)}, 1)}}, 60));
    return level;
}

BossTemplate FastSpiderTrain() {
    BossTemplate t;
    t.kind = BossKind::SpiderTrainBoss;
    t.Hp = 500;
    t.BaseDamage = 1;
    t.speedMove = 12;
    t.startX = -6;
    t.positionAttack1X = -4.5f;
    t.positionPrepareAttack2X = -7;
    t.positionAttack2X = -4.2f;
    t.delayTimeStartAttack = 0.3f;
    t.delayTimeAttack80 = 0.3f;
    t.delayTimeAttack5080 = 0.3f;
    t.delayTimeAttack50 = 0.3f;
    return t;
}

TEST(BossRevival, ABossThatLeftWhileTheTrainWasBrokenEndsItsPartOfTheTurnAtTheRevival) {
    LevelScene s(MakeTable(BossTurn(), 3));
    s.lm().bossData.baseBoss[1] = FastSpiderTrain();
    TrainController& train = TrainController::Instance();
    train.InitInfo(TrainInfo{kTrainHp});
    train.currentHp = 60;
    s.lm().StartLevel();

    // Before the boss has come, a revival leaves its turn alone.
    ASSERT_TRUE(s.StepUntil([&] { return s.warning->activeSelf(); }));
    s.lm().Revival();
    EXPECT_TRUE(s.lm().isHasBossInTurn);

    ASSERT_TRUE(s.StepUntil([&] { return static_cast<bool>(s.lm().currentBoss); }));
    auto* boss = dynamic_cast<SpiderTrainBoss*>(s.lm().currentBoss.Get());
    ASSERT_NE(boss, nullptr);
    platform::Ref<SpiderTrainBoss> ref(boss);
    // Below half after its first strike, the boss leaves; the train breaks during the leave.
    ASSERT_TRUE(s.StepUntil([&] { return s.log->Contains("to attack 1"); }));
    train.currentHp = 40;
    ASSERT_TRUE(s.StepUntil([&] { return ref && ref->IsLeaving(); }));
    train.currentHp = 0;
    ASSERT_TRUE(s.StepUntil([&] { return !ref; }));
    s.Step(0.5);
    EXPECT_TRUE(s.lm().isHasBossInTurn);
    EXPECT_TRUE(s.lm().isHasBossInCheckpoint);

    train.currentHp = kTrainHp;
    s.lm().Revival();
    EXPECT_FALSE(s.lm().isHasBossInTurn);
    EXPECT_FALSE(s.lm().isHasBossInCheckpoint);
}

TEST(BossRevival, ALivingBossIsSentBackToItsSpotAndKeepsTheTurn) {
    LevelScene s(MakeTable(BossTurn(), 3));
    s.lm().bossData.baseBoss[1] = FastSpiderTrain();
    TrainController& train = TrainController::Instance();
    train.InitInfo(TrainInfo{kTrainHp});
    s.lm().StartLevel();
    ASSERT_TRUE(s.StepUntil([&] { return static_cast<bool>(s.lm().currentBoss); }));
    ASSERT_TRUE(s.StepUntil([&] { return s.log->Contains("Check To Attack"); }));
    s.log->Clear();
    s.lm().Revival();
    EXPECT_TRUE(s.lm().isHasBossInTurn);
    ASSERT_TRUE(s.StepUntil([&] { return s.log->Contains("Move back to start position"); }, 1));
}

}  // namespace
}  // namespace rg
