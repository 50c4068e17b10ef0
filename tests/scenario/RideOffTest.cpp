// Level 1 on a profile that has seen the tutorial, from the start of play to the first wave's
// seed pull: the reels' ability taken once armed sets the train off, the right gate opens, the station slides away,
// the train rides, the first turn's enemies come out of the pools, and their deaths (posted as
// dying enemies post them) end each turn and start the next.

#include "scenario/ScenarioSupport.h"

#include "app/AutoplayScreens.h"

#include "combat/BaseEnemy.h"
#include "core/EventDispatcherExtension.h"
#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "level/Station.h"
#include "pools/EnemyPooling.h"
#include "train/TrainController.h"
#include "train/TrainMovement.h"
#include "ui/UiManager.h"
#include "view/Paralax.h"
#include "view/ParallaxManager.h"

#include "platform/Log.h"
#include "platform/ui/Button.h"

#include <iostream>

namespace rg::scenario {
namespace {

using namespace rg::platform;

// A snapshot in a vector of its own, so callers can switch enemies off while looping over it. The
// counts in the tests rely on enemies resting inactive in their pools being left out.
std::vector<BaseEnemy*> ActiveEnemies(const Scene& scene) { return scene.FindObjectsOfType<BaseEnemy>(); }

// Climbs from the enemy's parent to the root, so the pool may sit any number of levels above it;
// the enemy's own object is not looked at.
bool UnderEnemyPool(const BaseEnemy& enemy) {
    for (const Transform* t = enemy.transform().Parent(); t; t = t->Parent()) {
        if (t->gameObject().GetComponent<EnemyPooling>()) return true;
    }
    return false;
}

// Adds up the groups, as a turn may mix several: groups of 3 and 2 make 5, and a turn without
// groups makes 0.
int TurnEnemyCount(const Turn& turn) {
    int count = 0;
    for (const Enemy& group : turn.enemies) count += group.count;
    return count;
}

// Searches whichever scene is loaded, so a run must be alive. Null means either that no object has
// the name or that it carries no `Paralax`.
Paralax* LayerNamed(const std::string& name) {
    GameObject* layer = Scene::Loaded()->Find(name);
    return layer ? layer->GetComponent<Paralax>() : nullptr;
}

class RideOff : public ::testing::Test {
protected:
    RideOff() : run({{"TutorialShowed", 1}, {"CurrentLevel", 1}}) {}

    // Presses play, then takes the start choice's ability once a reel is armed.
    void StartPlay() {
        // The ASSERT macros return from the enclosing function, which is why this helper is void.
        ASSERT_TRUE(run.BootToHome());
        run.PressPlay();
        app::AutoplayMemory memory;
        platform::Button* reel = nullptr;
        // The lookup gives null until a reel can be pressed, and the predicate keeps the button it
        // finds. `StepUntil` returns without another frame once that happens, so the tap lands on
        // the reel in the state just seen.
        ASSERT_TRUE(run.StepUntil(
            [&] {
                reel = app::AutoplayScreens::ButtonToPress(run.scene, app::Screen::AbilityChoice, memory);
                return reel != nullptr;
            },
            10))
            << "the level starts with the reels";
        run.Tap(reel->gameObject());
        ASSERT_TRUE(run.StepUntil([&] { return log->Count("Open Right Gate") == 1; }, 2)) << "the choice sets off";
    }

    // A failed run shows what the game logged.
    void TearDown() override {
        // Runs before the members are destroyed, so the captured lines are still there to print.
        if (!HasFailure()) return;
        for (const LogLine& line : log->Lines()) std::cerr << "  log: " << line.text << "\n";
    }

    // Levels are looked up by their number, so level 1 is at 1, while checkpoints, waves and turns
    // count from 0.
    const Wave& FirstWave() const { return run.Data().levelData.levels[1].checkpointStations[0].waves[0]; }

    // Declared before `run`, so it is built first and destroyed last, and misses nothing logged
    // during assembly.
    ScopedLogCapture log;
    GameSceneRun run;
};

TEST_F(RideOff, TheTrainLeavesTheStationAndTheFirstTurnComesFromThePools) {
    StartPlay();
    Station& station = *LevelManager::Instance().station.Get();
    // Taken while the gate is only starting to open, as the baseline for the slide; the ground's
    // position below serves the scrolling check the same way.
    const float stationX = station.transform().Position().x;
    EXPECT_FALSE(GameManager::IsPauseGame) << "the choice resumed the ride";
    EXPECT_TRUE(UiManager::Instance().inGamePopup.Get()->gameObject().activeInHierarchy());
    EXPECT_FALSE(UiManager::Instance().homePage.Get()->gameObject().activeInHierarchy());
    Paralax& ground = *LayerNamed("Ground");
    const float groundX = ground.transform().Position().x;
    ASSERT_TRUE(run.StepUntil([&] { return log->Count("Station move back and StartMoveAndSpawn Enemy") == 1; }, 3))
        << "the right gate finished opening";
    EXPECT_EQ(station.rightGate.Get()->AnimationName(), Station::kGateOpen);

    // Sixty frames: enough for movement to show, yet the next checks need it to end before
    // `delayToStartCheckpoint` does, as no enemy may be out.
    run.StepSeconds(0.5);
    EXPECT_LT(station.transform().Position().x, stationX) << "the station slides away";
    TrainMovement& movement = *TrainController::Instance().movement.Get();
    EXPECT_EQ(movement.CurrentAnimName().find("Idle"), std::string::npos) << "the train rides";
    EXPECT_TRUE(ActiveEnemies(run.scene).empty()) << "the turn waits delayToStartCheckpoint";
    EXPECT_TRUE(ParallaxManager::Instance().isCanParallax);
    EXPECT_GT(ParallaxManager::Instance().currentSpeedMove, 0);
    EXPECT_LT(ground.transform().Position().x, groundX) << "the background scrolls";
    // Rendering is suspended in these runs, so the frame is built by hand; the bound is a loose
    // minimum, not an exact count.
    EXPECT_GT(run.render.BuildFrame().TriangleCount(), 500u) << "the riding scene draws";

    const int firstTurn = TurnEnemyCount(FirstWave().turns[0]);
    // Waits for the whole turn to be out at once, so the loop below examines each of its enemies.
    ASSERT_TRUE(run.StepUntil([&] { return static_cast<int>(ActiveEnemies(run.scene).size()) == firstTurn; },
                              run.Tuning().levelManager.delayToStartCheckpoint + 2))
        << "found " << ActiveEnemies(run.scene).size();
    EXPECT_EQ(log->Count("Spawn Enemy at 1-1-1"), 1);
    for (BaseEnemy* enemy : ActiveEnemies(run.scene)) {
        EXPECT_TRUE(UnderEnemyPool(*enemy)) << enemy->gameObject().Name();
        EXPECT_GT(enemy->currentHp, 0) << "started with its health";
        EXPECT_GE(enemy->spawnIndex, 0);
    }
    run.StepSeconds(10);
    // The reference is still used here, so the station must be switched off after leaving, not
    // destroyed.
    EXPECT_FALSE(station.gameObject().activeSelf()) << "the station is gone once it has left";
}

// No shot is fired: deaths are posted directly, which tests the flow of turns and waves apart from
// aiming and damage.
TEST_F(RideOff, EnemyDeathsEndEachTurnUpToTheFirstWavesSeedPull) {
    StartPlay();
    const auto& turns = FirstWave().turns;
    ASSERT_GE(turns.size(), 2u);
    ASSERT_GE(run.Data().levelData.levels[1].checkpointStations[0].waves.size(), 2u)
        << "the first wave is not the checkpoint's last, so its seeds fly at once";
    // Only the first turn waits out the checkpoint delay, so it gets that plus 4 s; later turns
    // must be out within 3 s.
    const double firstWait = run.Tuning().levelManager.delayToStartCheckpoint + 4;
    for (std::size_t t = 0; t < turns.size(); ++t) {
        const int count = TurnEnemyCount(turns[t]);
        // The manager's count and the scene must both reach the turn's total before any enemy is
        // removed, so none can appear after the snapshot below. Matching this turn's total alone
        // also means the manager's count starts afresh each turn.
        ASSERT_TRUE(run.StepUntil([&] { return LevelManager::Instance().enemySpawnedCount == count &&
                                               static_cast<int>(ActiveEnemies(run.scene).size()) == count; },
                                  t == 0 ? firstWait : 3))
            << "turn " << t + 1 << ": " << ActiveEnemies(run.scene).size() << " enemies out";
        EXPECT_EQ(log->Count(fmt::format("Spawn Enemy at 1-1-{}", t + 1)), 1);
        // Dying enemies post the death and go back to their pool.
        for (BaseEnemy* enemy : ActiveEnemies(run.scene)) {
            // Switched off before the post, so listeners find this enemy already gone. One event
            // goes out per enemy: a turn of 5 posts 5.
            enemy->gameObject().SetActive(false);
            EventDispatcherExtension::PostEvent(EventID::EnemyDeath);
        }
        // Three frames are 0.025 s. After the last turn nothing else is stepped, so the end of the
        // wave must be logged within them.
        run.Step(3);
    }
    // The last turn ends the wave instead of leading to another turn, so 3 turns would log this
    // twice.
    EXPECT_EQ(log->Count("Next Turn"), static_cast<int>(turns.size()) - 1);
    EXPECT_EQ(log->Count("Next wave"), 1);
    EXPECT_EQ(log->Count("DelayToPullAllExpSeedEndWave"), 1) << "the first wave's seeds are pulled";
    // That ending belongs to a checkpoint's last wave, which the size check at the top rules out.
    EXPECT_EQ(log->Count("DelayToPullAllExpSeedEndWave last wave but not lat checkpoint"), 0);
}

}  // namespace
}  // namespace rg::scenario
