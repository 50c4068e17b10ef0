// The assembled main scene wakes up whole: the release switch has set the frame rate, and every
// manager the game reaches through its Instance is the assembled one (a missing one would be made
// blank on first use and the level would run without its designer data).

#include "scenario/ScenarioSupport.h"

#include "app/SwitchAabTest.h"
#include "audio/SoundManager.h"
#include "combat/CharacterController.h"
#include "core/EventDispatcher.h"
#include "level/EnemySpawner.h"
#include "progression/AbilitesSystem.h"
#include "services/AdsManager.h"
#include "services/AnalyticsService.h"
#include "train/TrainController.h"
#include "ui/Tutorial.h"
#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "pools/EnemyPooling.h"
#include "pools/ObjectPooling.h"
#include "ui/LoadingUi.h"
#include "ui/UiManager.h"
#include "view/ParallaxManager.h"
#include "view/ScaleCamera.h"

#include "platform/Log.h"
#include "platform/render/Camera.h"

namespace rg::scenario {
namespace {

using namespace rg::platform;

// Exactly one is demanded, so a second copy fails the check just as none at all does. `T` cannot
// be deduced from the arguments and is spelled out at each call, while `name` only labels a
// failure.
template <typename T>
void ExpectOneAssembled(const Scene& scene, const char* name) {
    EXPECT_EQ(scene.FindObjectsOfType<T>(true).size(), 1u) << name;
}

TEST(GameSceneBoot, EveryManagerIsTheAssembledOne) {
    // Made before the run, so it already captures while the scene is being assembled and outlives
    // it; the scan for errors at the end therefore covers start-up too.
    ScopedLogCapture log;
    GameSceneRun run({{"TutorialShowed", 1}});
    // Start-up runs on the first frame, so the managers can be judged only after stepping.
    run.Step(2);
    ExpectOneAssembled<GameManager>(run.scene, "GameManager");
    ExpectOneAssembled<LevelManager>(run.scene, "LevelManager");
    ExpectOneAssembled<UiManager>(run.scene, "UiManager");
    ExpectOneAssembled<ParallaxManager>(run.scene, "ParallaxManager");
    ExpectOneAssembled<ScaleCamera>(run.scene, "ScaleCamera");
    ExpectOneAssembled<EventDispatcher>(run.scene, "EventDispatcher");
    ExpectOneAssembled<ObjectPooling>(run.scene, "ObjectPooling");
    ExpectOneAssembled<SoundManager>(run.scene, "SoundManager");
    ExpectOneAssembled<EnemySpawner>(run.scene, "EnemySpawner");
    ExpectOneAssembled<TrainController>(run.scene, "TrainController");
    ExpectOneAssembled<CharacterController>(run.scene, "CharacterController");
    ExpectOneAssembled<AbilitesSystem>(run.scene, "AbilitesSystem");
    ExpectOneAssembled<AdsManager>(run.scene, "AdsManager");
    ExpectOneAssembled<AnalyticsService>(run.scene, "AnalyticsService");
    // A manager made blank on first use would also count as one, so from here on the checks
    // compare contents: the spawner must hold as many points as the tuning lists.
    EXPECT_EQ(EnemySpawner::Instance().spawnPoses.size(), run.Tuning().enemySpawner.spawnPoints.size());
    EXPECT_NE(LevelManager::Instance().station.Get(), nullptr);
    EXPECT_NE(LevelManager::Instance().stationPoint.Get(), nullptr);
    EXPECT_NE(LevelManager::Instance().warning.Get(), nullptr);
    EXPECT_NE(EnemyPooling::Instance(), nullptr);
    // Compares addresses, not names: the object behind `Instance()` must be the very one the scene
    // finds under that name.
    EXPECT_EQ(&GameManager::Instance().gameObject(), run.scene.Find("GameManager"));
    EXPECT_EQ(GameManager::Instance().trainData.trains.size(), run.Data().trainData.trains.size())
        << "the game manager has the designer's tables";
    EXPECT_EQ(run.scene.time().TargetFrameRate(), app::SwitchAabTest::kTargetFrameRate);
    EXPECT_EQ(Camera::Main(run.scene)->orthographicSize, run.Tuning().camera.orthographicSize);
    // Each line is checked with EXPECT, so one run reports every logged error with its text
    // instead of stopping at the first.
    for (const LogLine& line : log->Lines()) {
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
}

// Follows one load through three moments: the first frame, the middle of the first loading phase,
// and the arrival on the home screen. The two analytics counts then show that the load started and
// ended once each.
TEST(GameSceneBoot, TheFirstLoadEndsOnTheHomeScreen) {
    ScopedLogCapture log;
    GameSceneRun run({{"TutorialShowed", 1}, {"CurrentLevel", 1}});
    run.Step();
    UiManager& ui = UiManager::Instance();
    LoadingUi& loading = *ui.loadingUi.Get();
    EXPECT_TRUE(loading.gameObject().activeInHierarchy()) << "the app opens on the loading screen";
    EXPECT_TRUE(loading.isLoading);
    // Half of the first phase is well short of the full load, so the home page must still be
    // hidden. `BootToHome` then carries on from this point rather than starting the load again.
    run.StepSeconds(run.Tuning().loadingUi.firstLoadingTime / 2);
    EXPECT_FALSE(ui.homePage.Get()->gameObject().activeInHierarchy()) << "the loading screen covers the set-up";
    ASSERT_TRUE(run.BootToHome());
    EXPECT_FALSE(ui.inGamePopup.Get()->gameObject().activeInHierarchy());
    EXPECT_EQ(log->Count("Analytics event LOADING_START"), 1);
    EXPECT_EQ(log->Count("Analytics event LOADING_END"), 1);
    EXPECT_EQ(log->Count("Open Right Gate"), 0) << "nothing rides before play";
}

// A first play goes straight into level 1 and opens the aiming lesson over the in-level screen.
TEST(GameSceneBoot, AFirstPlayGoesStraightIntoLevelOneWithTheTutorial) {
    ScopedLogCapture log;
    GameSceneRun run;
    const auto& loading = run.Tuning().loadingUi;
    // Waits a fixed time instead of calling `BootToHome`, which polls for an active home page and
    // would run to its limit here, because a first play never shows one. The extra 0.5 s is 60
    // frames of slack after the opening delay.
    run.StepSeconds(loading.firstLoadingTime + loading.lastLoadingTime + LoadingUi::kOpeningDelay + 0.5);
    UiManager& ui = UiManager::Instance();
    EXPECT_FALSE(ui.loadingUi.Get()->gameObject().activeInHierarchy());
    EXPECT_FALSE(ui.homePage.Get()->gameObject().activeInHierarchy()) << "no home screen on a first play";
    EXPECT_TRUE(ui.inGamePopup.Get()->gameObject().activeInHierarchy());
    EXPECT_EQ(log->Count("Start Level"), 1);
    const auto tutorials = run.scene.FindObjectsOfType<Tutorial>();
    // Fatal, because the next line indexes the first element.
    ASSERT_EQ(tutorials.size(), 1u);
    EXPECT_EQ(tutorials[0]->transform().Parent(), &ui.inGamePopup.Get()->transform());
    for (const LogLine& line : log->Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

// Uses a bare scene with nothing but the switch. No frame is stepped, so the switch has to take
// effect by the time its assembly block closes.
TEST(GameSceneBoot, OnlyATestGameLogsToStderr) {
    Scene scene;
    {
        Scene::Assembly assembly(scene);
        scene.CreateObject("Switch").AddComponent<app::SwitchAabTest>();
    }
    // Capturing starts after the block, so only the line logged next matters. GoogleTest allows
    // one stderr capture at a time, so each must be read back before another begins.
    testing::internal::CaptureStderr();
    Log::Info("release line");
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("release line"), std::string::npos);

    {
        Scene::Assembly assembly(scene);
        // The flag is set after `AddComponent` returns but while the assembly is still open, so it
        // is in place before the block ends. The first switch stays in the scene, and the later
        // one has to win over it.
        scene.CreateObject("Test Switch").AddComponent<app::SwitchAabTest>().isTestGame = true;
    }
    testing::internal::CaptureStderr();
    Log::Info("test line");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("test line"), std::string::npos);
}

}  // namespace
}  // namespace rg::scenario
