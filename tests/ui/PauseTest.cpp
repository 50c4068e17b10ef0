// The pause screen: it lists the abilities taken, continues through the countdown, and leaves
// the level only after the exit question, in the order the reset needs; cancelling the question
// brings the screen back with its list rebuilt.

#include "InGameTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rg::testing {
namespace {

class PauseTest : public ::testing::Test {
protected:
    PauseTest() { s.EnterLevel(); }

    int ListedAbilities() const {
        int shown = 0;
        for (const auto& item : s.pause.abilities.pools) shown += item.Get()->gameObject().activeInHierarchy() ? 1 : 0;
        return shown;
    }
    bool Paused() const { return s.pause.screen.gameObject().activeSelf(); }
    bool Asking() const { return s.overlays.popup.gameObject().activeSelf(); }
    platform::Button& DialogButton(const char* label) {
        platform::Button* button = ButtonLabelled(s.overlays.popup, label);
        EXPECT_NE(button, nullptr) << label;
        return *button;
    }
    // Index of the first log line containing `fragment`, or -1.
    int LineOf(const std::string& fragment) {
        const auto lines = s.log->Lines();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].text.find(fragment) != std::string::npos) return static_cast<int>(i);
        }
        return -1;
    }

    HudScene s;
};

TEST_F(PauseTest, CancellingTheExitQuestionShowsThePauseScreenAgainWithItsListRebuilt) {
    s.abilities.abilitiesChoosed = {{AbilityType::MultiShoot, 1}};
    TapOn(s.ui, s.hud.pauseButton);
    ASSERT_TRUE(Paused());
    EXPECT_EQ(ListedAbilities(), 1);

    TapOn(s.ui, s.pause.exitButton);
    EXPECT_FALSE(Paused());
    ASSERT_TRUE(Asking());
    EXPECT_EQ(ListedAbilities(), 0);

    // What the list shows is read again when the screen comes back.
    s.abilities.abilitiesChoosed = {{AbilityType::MultiShoot, 1}, {AbilityType::Heal, 2}, {AbilityType::DeathBomb, 1}};
    TapOn(s.ui, DialogButton("Cancel"));
    EXPECT_FALSE(Asking());
    ASSERT_TRUE(Paused());
    EXPECT_EQ(ListedAbilities(), 3);
    EXPECT_EQ(s.TimeScale(), 0);
    EXPECT_EQ(s.Plays(SingleSoundFx::Tap), 3);
    EXPECT_EQ(LineOf("Ads CheckAndShowInterstitial"), -1);
}

TEST_F(PauseTest, LeavingTheLevelRunsTheExitStepsInOrderAndPutsEveryEnemyBack) {
    std::vector<BaseEnemy*> out;
    for (int type : {0, 0, 1}) {
        s.enemies.Show(Enemy(type, 1, 1, 1), {static_cast<float>(type), 2, 0}, 0);
    }
    for (BaseEnemy* enemy : s.scene().FindObjectsOfType<BaseEnemy>()) out.push_back(enemy);
    ASSERT_EQ(out.size(), 3u);
    s.level.enemySpawnedCount = 3;

    // A ride tween on game time and a fade on real time: both must die with the exit.
    float ride = 0, fade = 0;
    s.scene().tweens().To<float>([&] { return ride; }, [&](float v) { ride = v; }, 1.0f, 100).SetId("Ride");
    s.scene().tweens().To<float>([&] { return fade; }, [&](float v) { fade = v; }, 1.0f, 100).SetUpdate(true);

    struct Seen {
        bool adAsked = false;
        float timeScale = -1;
        bool tweensAlive = false;
        bool loading = false;
        int enemiesOut = -1;
    };
    Seen atStopShoot, atLoading;
    auto enemiesOut = [&] {
        int n = 0;
        for (BaseEnemy* enemy : out) n += enemy->gameObject().activeSelf() ? 1 : 0;
        return n;
    };
    EventCallback onStop([&] {
        atStopShoot = {LineOf("Ads CheckAndShowInterstitial ExitGame") >= 0, s.TimeScale(),
                       s.scene().tweens().IsTweening("Ride"), s.loading.gameObject().activeSelf(), enemiesOut()};
    });
    EventDispatcherExtension::RegisterListener(EventID::StopShoot, onStop);
    // The loading screen's first moment, seen from a component on its object.
    auto& loadingWatch = s.loading.gameObject().AddComponent<platform::testing::Recorder>();
    loadingWatch.onEnable = [&](auto&) {
        atLoading = {true, s.TimeScale(), s.scene().tweens().IsTweening("Ride"), true, enemiesOut()};
    };

    TapOn(s.ui, s.hud.pauseButton);
    TapOn(s.ui, s.pause.exitButton);
    ASSERT_TRUE(Asking());
    EXPECT_EQ(s.TimeScale(), 0);
    TapOn(s.ui, DialogButton("退出"));

    // 1-2: the interstitial is asked for, then the gun stops, still frozen, nothing reset yet.
    EXPECT_TRUE(atStopShoot.adAsked);
    EXPECT_EQ(atStopShoot.timeScale, 0);
    EXPECT_TRUE(atStopShoot.tweensAlive);
    EXPECT_FALSE(atStopShoot.loading);
    EXPECT_EQ(atStopShoot.enemiesOut, 3);
    // 3-5: the tweens are dead and the game runs again when the loading screen comes up.
    EXPECT_EQ(atLoading.timeScale, 1);
    EXPECT_FALSE(atLoading.tweensAlive);
    EXPECT_EQ(atLoading.enemiesOut, 3);
    // 6-7: every enemy is back in its pool and the level controller has gone home.
    EXPECT_EQ(enemiesOut(), 0);
    EXPECT_EQ(s.level.enemySpawnedCount, 0);
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(Asking());
    EXPECT_EQ(s.Plays(SingleSoundFx::Tap), 3);

    // The loading screen ends on the home screen; the killed tweens stay where they were.
    const float rideLeft = ride, fadeLeft = fade;
    platform::testing::StepSeconds(s.scene(), 4.0);
    EXPECT_TRUE(s.home.gameObject().activeSelf());
    EXPECT_FALSE(s.hud.screen.gameObject().activeSelf());
    EXPECT_EQ(ride, rideLeft);
    EXPECT_EQ(fade, fadeLeft);
    EventDispatcherExtension::RemoveListener(EventID::StopShoot, onStop);
    loadingWatch.onEnable = nullptr;
}

TEST_F(PauseTest, ContinueAsksForTheInterstitialThenCountsDownWithoutWaitingForIt) {
    TapOn(s.ui, s.hud.pauseButton);
    TapOn(s.ui, s.pause.continueButton);
    EXPECT_GE(LineOf("Ads CheckAndShowInterstitial ContinueGame"), 0);
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(s.countdown.gameObject().activeSelf());
    EXPECT_EQ(s.TimeScale(), 0);
    EXPECT_EQ(s.Sounds(), (std::vector<std::string>{"Tap", "Tap", "CountdownNormal"}));
}

}  // namespace
}  // namespace rg::testing
