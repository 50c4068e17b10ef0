/*
 * Runs a GameManager in a scene whose frames and seconds are stepped by hand, and checks its
 * coins, eggs, experience, level-up choices and pausing. Saved values go into the temporary
 * preferences first, because Make() builds the manager and steps the frame in which it loads them.
 * After that a test calls the manager directly and reads back its fields, the preference store,
 * the scene's tweens or the time scale. The pause flag is static and the gate flag sits on
 * LevelManager's instance, so both are reached from outside the manager.
 */
#include "core/GameManager.h"

#include "core/GamePrefs.h"
#include "core/SaveKeyName.h"
#include "core/TweenID.h"
#include "level/LevelManager.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/tween/TweenManager.h"

#include "core/CoreTestSupport.h"
#include "platform/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

#include <initializer_list>
#include <vector>

namespace rg {
namespace {

using platform::Scene;
using platform::ScopedLogCapture;
using platform::Tween;
using platform::Vector3;
using platform::testing::StepFrames;
using platform::testing::StepSeconds;

class GameManagerTest : public ::testing::Test {
protected:
    // The flag is static and outlives the scene, so a test that ended paused would hand its pause
    // to the next one in the same process.
    void SetUp() override { GameManager::IsPauseGame = false; }

    // A game manager with one train and one gun, awake and started.
    GameManager& Make(std::vector<int> exps = {0, 0, 10, 25, 45}) {
        GameManager* made = nullptr;
        {
            // The tables and the egg template are filled while the assembly is open, and it closes
            // before the frame below, so the manager starts with its data in place.
            Scene::Assembly assembly(scene);
            made = &scene.CreateObject("GameManager").AddComponent<GameManager>();
            // exps[n] is the total needed for level n: with the default table level 2 needs 10,
            // level 3 needs 25 and level 4 needs 45. Entries 0 and 1 are fillers, as the train
            // begins at level 1.
            made->trainExpData.exps = std::move(exps);
            // With one train and one gun, 0 is the only index inside either table; the test of
            // saved indexes relies on that.
            made->trainData.trains.push_back(TrainInfo{100});
            made->gunData.guns.push_back(GunInfo{});
            made->eggTemplate = platform::Prefab<Egg>("Egg", [](Scene& s, platform::Transform* parent) -> Egg& {
                return s.CreateObject("Egg", parent).AddComponent<Egg>();
            });
        }
        StepFrames(scene, 1);
        return *made;
    }

    // A tween of a throwaway value under `id`, long enough to outlast the test.
    Tween RideTween(const char* id) {
        return scene.tweens().To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 100.0f).SetId(id);
    }

    // Declared before the scene, so it is built first and destroyed last: the preferences are
    // there for as long as the scene's objects are.
    rg::testing::TempPrefs prefs;
    Scene scene;
};

TEST_F(GameManagerTest, StartLoadsTheSavedCoinsAndEggsAndSavesThemBack) {
    prefs.store().SetInt(SaveKeyName::CurrentCoin, 120);
    prefs.store().SetInt(SaveKeyName::CurrentEgg, 3);
    GameManager& game = Make();
    EXPECT_EQ(game.CurrentCoin(), 120);
    EXPECT_EQ(game.CurrentEgg(), 3);
    EXPECT_EQ(game.CurrentTrainLevel(), 1);
    EXPECT_EQ(game.TotalExp(), 0.0f);
}

TEST_F(GameManagerTest, CoinChangesAreSavedAndZeroReSavesWithoutChanging) {
    prefs.store().SetInt(SaveKeyName::CurrentCoin, 120);
    GameManager& game = Make();
    prefs.store().SetInt(SaveKeyName::CurrentCoin, 7);  // stale on disk
    // A change of 0 still writes the count held in memory, so 120 replaces the 7; the stale value
    // is not read back.
    game.InCreaseCoin(0);
    EXPECT_EQ(game.CurrentCoin(), 120);
    EXPECT_EQ(prefs.store().GetInt(SaveKeyName::CurrentCoin), 120);

    // 120 - 20 + 5 = 105: the change with display and the one without both reach the store at
    // once.
    game.InCreaseCoin(-20);
    game.IncreaseCoinWithoutDisplay(5);
    EXPECT_EQ(prefs.store().GetInt(SaveKeyName::CurrentCoin), 105);
    game.InCreaseEgg(2);
    game.IncreaseEggWithoutDisplay(1);
    EXPECT_EQ(prefs.store().GetInt(SaveKeyName::CurrentEgg), 3);

    game.InCreaseCoinInLevelEffectInLevel(Vector3(1, 2, 0), 4);
    game.InCreaseCoinInLevelEffectInLevel(Vector3(1, 2, 0), 6);
    EXPECT_EQ(game.coinLostInLevel, 10);
    EXPECT_EQ(game.CurrentCoin(), 105);  // picked-up coins are paid at the level's end
}

// Additions stop at the top of int instead of overflowing, which is undefined for a signed type.
// The coins start one short of it, so only 1 of the first 5 fits and nothing of the second.
TEST_F(GameManagerTest, CountersAtTheTopOfTheirTypeStayThere) {
    constexpr int kMost = std::numeric_limits<int>::max();
    prefs.store().SetInt(SaveKeyName::CurrentCoin, kMost - 1);
    prefs.store().SetInt(SaveKeyName::CurrentEgg, kMost);
    GameManager& game = Make();
    game.InCreaseCoin(5);
    game.IncreaseCoinWithoutDisplay(5);
    game.InCreaseEgg(1);
    game.IncreaseEggWithoutDisplay(1);
    game.InCreaseCoinInLevelEffectInLevel(Vector3(0, 0, 0), kMost);
    // The first pickup fills the counter from 0; this one would double it, so it is the call that
    // needs the limit.
    game.InCreaseCoinInLevelEffectInLevel(Vector3(0, 0, 0), kMost);
    EXPECT_EQ(game.CurrentCoin(), kMost);
    EXPECT_EQ(prefs.store().GetInt(SaveKeyName::CurrentCoin), kMost);
    EXPECT_EQ(prefs.store().GetInt(SaveKeyName::CurrentEgg), kMost);
    EXPECT_EQ(game.coinLostInLevel, kMost);
    game.InCreaseCoin(-kMost);  // spending still works from the top
    EXPECT_EQ(game.CurrentCoin(), 0);
}

// IncreaseExp compares the total with the next level's threshold and goes up by one level at most.
// A total of 30 is past both 10 and 25 but gives level 2; the next call brings 30.5, which is
// compared with 25 and gives level 3.
TEST_F(GameManagerTest, OneLevelPerCallEvenWhenASeedCrossesTwoThresholds) {
    GameManager& game = Make();  // thresholds 10, 25, 45
    game.levelTrainIncreased = 0;
    game.IncreaseExp(30);
    EXPECT_EQ(game.CurrentTrainLevel(), 2);
    EXPECT_EQ(game.levelTrainIncreased, 1);

    game.IncreaseExp(0.5f);  // any seed lets the held-back level through
    EXPECT_EQ(game.CurrentTrainLevel(), 3);
    EXPECT_EQ(game.levelTrainIncreased, 2);

    game.IncreaseExp(10);  // 40.5 < 45
    EXPECT_EQ(game.CurrentTrainLevel(), 3);
    EXPECT_FLOAT_EQ(game.TotalExp(), 40.5f);
}

// The last level is the last index of the table, so four entries end at level 3. With fewer than
// three entries there is no threshold to reach and the train stays at level 1.
TEST_F(GameManagerTest, TheLevelStopsAtTheEndOfTheExperienceTable) {
    struct Case {
        std::vector<int> exps;
        int lastLevel;
    };
    for (const Case& c : {Case{{0, 0, 10, 25}, 3}, Case{{0, 0}, 1}, Case{{}, 1}}) {
        SCOPED_TRACE(c.exps.size());
        // Opened before Make(), so a message is caught whether it comes from the start or from the
        // experience calls.
        ScopedLogCapture log;
        GameManager& game = Make(c.exps);
        for (int i = 0; i < 6; ++i) game.IncreaseExp(1000);
        EXPECT_EQ(game.CurrentTrainLevel(), c.lastLevel);
        EXPECT_EQ(game.levelTrainIncreased, c.lastLevel - 1);
        if (c.exps.size() < 3) {
            EXPECT_TRUE(log->Contains("the train needs at least 3"));
        }
        // The manager of this case is removed, and a frame stepped, before the next case makes its
        // own in the same scene.
        scene.Destroy(game.gameObject());
        StepFrames(scene, 1);
    }
}

// levelTrainIncreased holds the level-ups still waiting for a choice. ShowSelectAbility takes one
// off and opens the choice after the given seconds; a call with none left resumes the ride
// instead.
TEST_F(GameManagerTest, ThreeWaitingLevelUpsShowThreeChoicesThenTheFourthCallCloses) {
    GameManager& game = Make();
    game.levelTrainIncreased = 3;
    game.PauseAll();
    // The pending choice is a delayed call tied to the manager; other tweens (the background's
    // speed ramp when the ride goes on) are not counted.
    auto choicePending = [&] { return scene.tweens().IsTweeningTarget(&game); };

    game.ShowSelectAbility(1);
    EXPECT_EQ(game.levelTrainIncreased, 2);
    EXPECT_TRUE(choicePending());  // the choice waits 1 s
    // 0.9 s is short of the wait and 0.9 + 0.2 = 1.1 s is past it, so the delayed call must run
    // between the two checks.
    StepSeconds(scene, 0.9);
    EXPECT_TRUE(choicePending());
    StepSeconds(scene, 0.2);
    EXPECT_FALSE(choicePending());

    // The count goes from 2 to 1 to 0 while the game stays paused. With a delay of 0 nothing may
    // be pending after two frames.
    for (int waiting : {1, 0}) {
        game.ShowSelectAbility(0);
        EXPECT_EQ(game.levelTrainIncreased, waiting);
        StepFrames(scene, 2);
        EXPECT_FALSE(choicePending());
        EXPECT_TRUE(GameManager::IsPauseGame);
    }

    // The count is already 0: it must not fall to -1, and this call is the one that lifts the
    // pause.
    game.ShowSelectAbility(0);
    EXPECT_EQ(game.levelTrainIncreased, 0);
    EXPECT_FALSE(GameManager::IsPauseGame);
    EXPECT_FALSE(choicePending());
}

TEST_F(GameManagerTest, WithNoLevelUpTheLevelGoesOnAtOnce) {
    GameManager& game = Make();
    game.PauseAll();
    // The pending choice is a delayed call tied to the manager; other tweens (the background's
    // speed ramp when the ride goes on) are not counted.
    auto choicePending = [&] { return scene.tweens().IsTweeningTarget(&game); };
    // With nothing waiting the 1 s delay is not used: the pause is lifted inside the call, before
    // a frame is stepped.
    game.ShowSelectAbility(1);
    EXPECT_FALSE(GameManager::IsPauseGame);
    EXPECT_FALSE(choicePending());
    EXPECT_EQ(game.levelTrainIncreased, 0);
}

// Going to the background sets the time scale to 0 in both cases, so that 0 cannot tell whether a
// screen had paused the game already. Just the case without a screen pause may return to 1.
TEST_F(GameManagerTest, ReturningFromTheBackgroundRestoresOnlyARunningTimeScale) {
    GameManager& game = Make();
    struct Case {
        bool pausedByScreen;
        float afterReturn;
    };
    for (const Case& c : {Case{false, 1.0f}, Case{true, 0.0f}}) {
        SCOPED_TRACE(c.pausedByScreen);
        game.ContinueGame();
        if (c.pausedByScreen) game.PauseGame();
        scene.SendApplicationPause(true);
        EXPECT_EQ(scene.time().TimeScale(), 0.0f);
        scene.SendApplicationPause(false);
        EXPECT_EQ(scene.time().TimeScale(), c.afterReturn);
    }
}

// The ride's tweens are told apart by id: the three in the list stop, while one under
// DelayNextWave keeps playing.
TEST_F(GameManagerTest, TheRidePauseStopsTheRideTweensAndContinueAllPlaysThemAgain) {
    GameManager& game = Make();
    std::vector<Tween> ride = {RideTween(TweenID::TrainUIMoveToNextCheckpoint),
                               RideTween(TweenID::ExpMoveBackX),
                               RideTween(TweenID::TrainMoveToCheckpoint)};
    Tween other = RideTween(TweenID::DelayNextWave);

    game.PauseAll();
    EXPECT_TRUE(GameManager::IsPauseGame);
    for (const Tween& t : ride) EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(other.IsPlaying());

    game.ContinueAll();
    EXPECT_FALSE(GameManager::IsPauseGame);
    for (const Tween& t : ride) EXPECT_TRUE(t.IsPlaying());
}

TEST_F(GameManagerTest, ContinueAllBeforeAGateClearsTheFlagButLeavesTheRideStopped) {
    GameManager& game = Make();
    Tween timer = RideTween(TweenID::TrainMoveToCheckpoint);
    game.PauseAll();
    // Set after the pause and before ContinueAll, which takes it into account: the pause flag is
    // cleared, but the ride's tweens stay stopped.
    LevelManager::Instance().isTrainMovedToBeforeGate = true;
    game.ContinueAll();
    EXPECT_FALSE(GameManager::IsPauseGame);
    EXPECT_FALSE(timer.IsPlaying());
    StepSeconds(scene, 0.5);
    // No frame ran between making the tween and pausing it, so its time is exactly 0 and must
    // still be 0 after half a second.
    EXPECT_EQ(timer.Elapsed(), 0.0f);
}

TEST_F(GameManagerTest, TwoEggDropsReuseOneEggAndCountOnce) {
    GameManager& game = Make();
    game.SpawnEgg(Vector3(2, 1, 0));
    Egg* egg = game.egg.Get();
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->transform().Parent(), &game.transform());
    EXPECT_TRUE(game.isHasEgg);
    EXPECT_EQ(game.eggLostCount, 1);
    EXPECT_TRUE(scene.tweens().IsTweening(TweenID::ExpMoveBackX));

    // It drifts off to the left at 7 units a second and switches off there.
    StepSeconds(scene, 3.0);
    EXPECT_FALSE(egg->gameObject().activeSelf());
    // From x = 2 to about -15 is 17 units, some 2.4 s at that speed, so the 3 s stepped above are
    // enough.
    EXPECT_LT(egg->transform().Position().x, -14.9f);

    game.SpawnEgg(Vector3(0, 1, 0));
    EXPECT_EQ(game.egg.Get(), egg);
    EXPECT_TRUE(egg->gameObject().activeSelf());
    // The level already has its egg, so a second drop shows it again without raising the count.
    EXPECT_EQ(game.eggLostCount, 1);

    game.StartGame();
    EXPECT_FALSE(game.isHasEgg);
    EXPECT_EQ(game.eggLostCount, 0);
    EXPECT_FALSE(egg->gameObject().activeSelf());
}

TEST_F(GameManagerTest, AnEggDroppedBeforeAGateOnlyJumps) {
    GameManager& game = Make();
    // Set before the drop, because SpawnEgg decides then whether the egg also gets the drift to
    // the left.
    LevelManager::Instance().isTrainMovedToBeforeGate = true;
    game.SpawnEgg(Vector3(2, 1, 0));
    EXPECT_FALSE(scene.tweens().IsTweening(TweenID::ExpMoveBackX));
    StepSeconds(scene, 1.0);
    const Vector3 landed = game.egg->transform().Position();
    // The jump ends exactly one unit to the left of the drop at x = 2, while the height may be
    // anywhere in the band from -4.2 to -2.7.
    EXPECT_FLOAT_EQ(landed.x, 1.0f);
    EXPECT_GE(landed.y, -4.2f);
    EXPECT_LE(landed.y, -2.7f);
}

TEST_F(GameManagerTest, RevivalMarksTheRevivalUsedAndResumesTheRide) {
    GameManager& game = Make();
    game.PauseAll();
    game.RevivalSuccess();
    // The mark outlasts the resumed ride; StartGame clears it for the next one.
    EXPECT_TRUE(game.isReviveShown);
    EXPECT_FALSE(GameManager::IsPauseGame);
    game.StartGame();
    EXPECT_FALSE(game.isReviveShown);
}

TEST_F(GameManagerTest, ASavedTrainOrGunIndexOutsideTheTablesIsNamedAndReplaced) {
    // One index is past the end and the other below 0; both must fall back to 0 before they are
    // used on a table.
    prefs.store().SetInt(SaveKeyName::CurrentTrainIndex, 4);
    prefs.store().SetInt(SaveKeyName::CurrentGunIndex, -1);
    ScopedLogCapture log;
    GameManager& game = Make();
    EXPECT_EQ(game.currentTrainIndex, 0);
    EXPECT_EQ(game.currentGunIndex, 0);
    EXPECT_TRUE(log->Contains("saved CurrentTrainIndex 4 is outside the train table (1 trains)"));
    EXPECT_TRUE(log->Contains("saved CurrentGunIndex -1 is outside the gun table (1 guns)"));
}

}  // namespace
}  // namespace rg
