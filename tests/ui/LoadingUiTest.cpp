// The loading screen: the bar's two stretches around the level's set-up, the runners and the
// label, the first load's two endings (straight into level 1, or the home screen), and the later
// loads that end on the home screen or in a replay.
#include "LoadingTestSupport.h"

#include "pools/BulletActivePooling.h"
#include "pools/DamageTextActivePooling.h"
#include "pools/FloatingTextPooling.h"
#include "train/TrainController.h"
#include "ui/LoadingUiRunner.h"
#include "view/ParallaxManager.h"

#include <gtest/gtest.h>

namespace rg {
namespace {

using platform::testing::StepFrames;
using platform::testing::StepSeconds;
using rg::testing::Boot;
using rg::testing::TapOn;

// Steps the loading screen to chosen moments of game time and checks what is shown, saved and
// logged just before and just after each change. A test saves its values first, because the first
// load begins with the first frame. The saved level and TutorialShowed pick the ending of that
// load, while the argument of ShowLoadingLevel picks the ending of a later one. With Boot's short
// times the bar is full 1.4 s and two frames after a load starts, and the screen opens 0.7 s
// later.
class LoadingUiTest : public ::testing::Test, public Boot {
protected:
    float Fill() const { return loading.processFillImg->fillAmount; }
    float WorldX(const platform::Ref<platform::Transform>& node) const {
        return platform::RectTransform::Of(node->gameObject()).WorldPosition().x;
    }
    // An object of the pool, in use.
    template <typename T, typename Pool>
    T& Pooled(Pool& pool) {
        // The expression depends on the Pool type, so AddComponent needs the template keyword to
        // be parsed as a template call.
        T& object = ui.scene.CreateObject("InUse", &pool.transform()).template AddComponent<T>();
        // Entered in the pool's list and left active, which is how an object in use looks to the
        // code that clears the pool.
        pool.pools.emplace_back(object);
        return object;
    }
    // Runs a first load to the home screen.
    void BootToHome(int savedLevel) {
        // Both values have to be saved before BootToEnd steps the scene. With TutorialShowed at 1
        // the load ends on the home screen whatever the level.
        Save(SaveKeyName::CurrentLevel, savedLevel);
        Save(SaveKeyName::TutorialShowed, 1);
        BootToEnd();
        ASSERT_TRUE(Shown(home));
        ASSERT_FALSE(Shown(loading));
    }
};

TEST_F(LoadingUiTest, FirstStartAtLevelOneGoesStraightIntoTheLevelAfterTheBarAndTheWait) {
    // Only this pair, level 1 with the tutorial unseen, leads straight into play; changing either
    // value ends the load on the home screen.
    Save(SaveKeyName::CurrentLevel, 1);
    Save(SaveKeyName::TutorialShowed, 0);
    // Opened before the first frame, so the load's very first event is counted as well.
    platform::ScopedLogCapture log;

    StepTo(kFirst + 0.1);
    EXPECT_TRUE(Shown(loading));
    EXPECT_EQ(manager.levelText->text, "关卡 1") << "the level is set up in the middle of the load";
    EXPECT_TRUE(Shown(home)) << "the home screen is switched on under the loading screen";

    // This check and the next stand 0.05 s either side of the opening, so a delay that is off by
    // more than that fails one of them.
    StepTo(LoadEnd() + LoadingUi::kOpeningDelay - 0.05);
    EXPECT_TRUE(Shown(loading)) << "the screen opens 0.7 s after the bar is full";
    EXPECT_FALSE(LevelStarted());

    StepTo(LoadEnd() + LoadingUi::kOpeningDelay + 0.05);
    EXPECT_FALSE(Shown(loading));
    EXPECT_FALSE(Shown(home));
    EXPECT_TRUE(Shown(inGameObject));
    EXPECT_TRUE(LevelStarted());
    EXPECT_EQ(level.CurrentLevel(), 1);
    EXPECT_EQ(log->Count("Start Level"), 1);
    EXPECT_EQ(log->Count("Analytics event LOADING_START"), 1);
    EXPECT_EQ(log->Count("Analytics event LOADING_END"), 1);
    EXPECT_EQ(log->Count("Ads LoadAds"), 1);
    EXPECT_EQ(log->Count("Ads CheckAndShowOpenAds OpenApp"), 0);
    EXPECT_EQ(Saved(SaveKeyName::TutorialShowed), 0) << "the tutorial itself marks it seen";
    EXPECT_FALSE(sound.bgMusic->isPlaying()) << "the music is not faded in for the first play";
}

// A plain TEST, because each case needs a Boot of its own: the first load happens once in a scene,
// and the saved values must be set before it.
TEST(LoadingUiFirstLoadTest, FirstStartPastTheFirstPlayLandsOnTheHomeScreen) {
    struct Case {
        int level;
        int tutorialShowed;
    };
    // Level 4 with the tutorial unseen never gets it; level 1 after the tutorial plays normally.
    for (const Case c : {Case{4, 0}, Case{1, 1}}) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << ", TutorialShowed " << c.tutorialShowed);
        Boot boot;
        boot.Save(SaveKeyName::CurrentLevel, c.level);
        boot.Save(SaveKeyName::TutorialShowed, c.tutorialShowed);
        platform::ScopedLogCapture log;
        boot.BootToEnd();

        EXPECT_TRUE(boot.Shown(boot.home));
        EXPECT_FALSE(boot.Shown(boot.inGameObject));
        EXPECT_FALSE(boot.Shown(boot.loading));
        EXPECT_FALSE(boot.LevelStarted()) << "the player starts the level from home";
        // For level 4 the load itself has to write this, as 0 was saved; for level 1 the saved 1
        // has to stay.
        EXPECT_EQ(boot.Saved(SaveKeyName::TutorialShowed), 1);
        EXPECT_EQ(boot.manager.levelText->text, "关卡 " + std::to_string(c.level));
        EXPECT_EQ(log->Count("Ads LoadAds"), 1);
        EXPECT_EQ(log->Count("Ads CheckAndShowOpenAds OpenApp"), 1);
        EXPECT_EQ(log->Count("Analytics event LOADING_START"), 1);
        EXPECT_EQ(log->Count("Analytics event LOADING_END"), 1);
        EXPECT_EQ(log->Count("Start Level"), 0);
        EXPECT_TRUE(boot.sound.bgMusic->isPlaying()) << "the home screen has its music";
    }
}

TEST_F(LoadingUiTest, TheBarFillsInTwoStretchesWhileTheRunnersCrossAndTheLabelCycles) {
    Save(SaveKeyName::CurrentLevel, 4);
    ui.Frame();
    ASSERT_TRUE(Shown(loading));
    EXPECT_LT(Fill(), 0.05f);
    EXPECT_NEAR(WorldX(loading.impostor), LoadingUi::kImpostorStartX, 0.05f);
    EXPECT_NEAR(WorldX(loading.spider), LoadingUi::kSpiderStartX, 0.05f);
    EXPECT_EQ(loading.loadingText->text, "加载");
    EXPECT_TRUE(loading.isLoading);

    const auto* runner = loading.impostor->gameObject().GetComponent<LoadingUiRunner>();
    ASSERT_NE(runner, nullptr);
    // Kept from the first frame, so that the reading half a second later shows whether the legs
    // have moved.
    const float phase = runner->Phase();
    StepTo(kFirst / 2);
    EXPECT_GT(Fill(), 0.3f);
    EXPECT_LT(Fill(), 0.9f);
    EXPECT_NE(runner->Phase(), phase) << "the runners' legs move";
    EXPECT_GT(WorldX(loading.impostor), LoadingUi::kImpostorStartX + 0.3f);

    // The first stretch lasts 1.0 s: at 0.95 s the level text is still empty, and at 1.05 s it is
    // set while the bar stands near its middle mark.
    StepTo(kFirst - 0.05);
    EXPECT_EQ(manager.levelText->text, "") << "the level is set up only once the first stretch is done";
    StepTo(kFirst + 0.05);
    EXPECT_EQ(manager.levelText->text, "关卡 4");
    EXPECT_GT(Fill(), LoadingUi::kMiddleFill - 0.01f);
    EXPECT_LT(Fill(), 1);

    // The bar is full and loading counts as done, yet the screen stays up, because the opening
    // delay has only begun.
    StepTo(LoadEnd() + 0.02);
    EXPECT_FLOAT_EQ(Fill(), 1);
    EXPECT_FALSE(loading.isLoading);
    EXPECT_TRUE(Shown(loading));

    // The runners cross in a time of their own, RunTime(), so their arrival is checked apart from
    // the bar's.
    StepTo(loading.RunTime() + 0.05);
    EXPECT_NEAR(WorldX(loading.impostor), LoadingUi::kImpostorEndX, 0.05f);
    EXPECT_NEAR(WorldX(loading.spider), LoadingUi::kSpiderEndX, 0.05f);
}

TEST_F(LoadingUiTest, ALaterLoadClearsTheLevelPushesNoLoadingEventsAndEndsOnHomeWithBannerAndMusic) {
    BootToHome(4);
    // Play the level, then leave it: the background rides and the boss is out.
    TapOn(ui, *home.startLevelButton);
    ASSERT_TRUE(Shown(inGameObject));
    ParallaxManager& background = ParallaxManager::Instance();
    background.isCanParallax = true;
    background.currentSpeedMove = 5;
    // Held by a Ref and not a plain reference, because the load destroys the object and the Ref
    // then reads as null.
    platform::Ref<platform::GameObject> boss = &ui.scene.CreateObject("Boss");
    level.currentBoss = &boss->AddComponent<BaseBoss>();
    // A bullet in flight and two labels up.
    BaseGun& gun = ui.scene.CreateObject("Gun").AddComponent<BaseGun>();
    // The bullet pool is reached through the train's gun, so the gun has to be set on the train
    // controller as it is in play.
    TrainController::Instance().gun = &gun;
    gun.bulletPooling = &ui.scene.CreateObject("BulletPooling").AddComponent<BulletActivePooling>();
    BaseBullet& bullet = Pooled<BaseBullet>(*gun.bulletPooling);
    WorldText& damage = Pooled<WorldText>(ui.scene.CreateObject("Damage").AddComponent<DamageTextActivePooling>());
    WorldText& coins = Pooled<WorldText>(ui.scene.CreateObject("Floating").AddComponent<FloatingTextPooling>());
    // Gives the music time to fade out after the start of the level. With it silent here, the
    // music heard at the end must come from the load.
    StepSeconds(ui.scene, 1);
    ASSERT_FALSE(sound.bgMusic->isPlaying());
    // A changed saved setting is not read again: only the first load reads the settings.
    Save("SoundFxValue", 0);

    // A new capture that begins after the first load, so the first load's events and ads stay out
    // of the counts below.
    platform::ScopedLogCapture log;
    // Game time is already well past the first load, so the moments of this one are measured from
    // here.
    const double start = ui.scene.time().GameTime();
    loading.ShowLoadingLevel(false);
    EXPECT_TRUE(Shown(loading));
    ui.Frame();
    EXPECT_EQ(boss.Get(), nullptr) << "the boss is gone as the load starts";
    EXPECT_FALSE(bullet.gameObject().activeSelf());
    EXPECT_FALSE(damage.gameObject().activeSelf());
    EXPECT_FALSE(coins.gameObject().activeSelf());

    StepTo(start + kFirst + 0.1);
    EXPECT_TRUE(Shown(home)) << "the home screen replaces the in-level screen behind the load";
    EXPECT_FALSE(Shown(inGameObject));
    EXPECT_FALSE(background.isCanParallax);
    EXPECT_EQ(background.currentSpeedMove, 0);

    StepTo(LoadEnd(start) + LoadingUi::kOpeningDelay + 0.1);
    EXPECT_FALSE(Shown(loading));
    EXPECT_TRUE(Shown(home));
    EXPECT_FALSE(log->Contains("Analytics event LOADING"));
    EXPECT_EQ(log->Count("Ads ShowBanner"), 1);
    EXPECT_EQ(log->Count("Ads LoadAds"), 0);
    EXPECT_EQ(sound.soundFxValue, 1) << "the settings were not read again";
    EXPECT_TRUE(sound.bgMusic->isPlaying()) << "the music fades back in on the home screen";
}

TEST_F(LoadingUiTest, AReplayRestartsTheLevelBehindABarrierWithoutShowingHome) {
    BootToHome(3);
    TapOn(ui, *home.startLevelButton);
    ASSERT_TRUE(Shown(inGameObject));
    // The play before has filled this record. Emptied here, it makes LevelStarted() false until
    // the replay starts the level anew.
    level.currentData = {};

    const double start = ui.scene.time().GameTime();
    loading.ShowLoadingLevel(true);
    bool homeSeen = false;
    // Looks at the home screen after each frame, so even a single frame of it would be caught.
    while (Shown(loading)) {
        ui.Frame();
        homeSeen = homeSeen || Shown(home);
    }
    EXPECT_FALSE(homeSeen);
    // A lower bound only: the screen may not open early, with 0.02 s allowed for the length of a
    // frame.
    EXPECT_GE(ui.scene.time().GameTime(), LoadEnd(start) + LoadingUi::kOpeningDelay - 0.02);
    EXPECT_TRUE(Shown(inGameObject));
    EXPECT_TRUE(Shown(overlays.barrier)) << "touches are blocked while the level restarts";
    EXPECT_FALSE(LevelStarted());

    // The barrier's time runs from the opening. The level must not have started 0.05 s before its
    // end, and the next 0.1 s step lands 0.05 s after it, with the barrier gone and the level
    // running.
    StepSeconds(ui.scene, LoadingUi::kReplayBarrierSeconds - 0.05);
    EXPECT_TRUE(Shown(overlays.barrier));
    EXPECT_FALSE(LevelStarted());
    StepSeconds(ui.scene, 0.1);
    EXPECT_FALSE(Shown(overlays.barrier));
    EXPECT_TRUE(LevelStarted());
    // A replay keeps the level number that was saved for the boot.
    EXPECT_EQ(level.CurrentLevel(), 3);
}

}  // namespace
}  // namespace rg
