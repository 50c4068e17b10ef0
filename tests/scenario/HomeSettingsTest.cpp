// The settings panel of the home screen through a finger's taps: a switch turned off is saved,
// and the next start of the game reads it back.

#include "scenario/ScenarioSupport.h"

#include "audio/SoundManager.h"
#include "ui/SoundToggle.h"

namespace rg::scenario {
namespace {

using namespace rg::platform;

SoundToggle* ToggleOf(const Scene& scene, SoundToggleType type) {
    for (SoundToggle* toggle : scene.FindObjectsOfType<SoundToggle>()) {
        if (toggle->soundToggleType == type) return toggle;
    }
    return nullptr;
}

TEST(HomeSettings, AMusicSwitchTurnedOffStaysOffAfterARestart) {
    int savedMusic = -1;
    {
        GameSceneRun run({{"TutorialShowed", 1}});
        ASSERT_TRUE(run.BootToHome());
        EXPECT_EQ(SoundManager::Instance()->bgMusicValue, 1);
        run.Tap(UiManager::Instance().homePage.Get()->settingButton.Get()->gameObject());
        ASSERT_TRUE(UiManager::Instance().settingPopup.Get()->activeInHierarchy());
        SoundToggle* music = ToggleOf(run.scene, SoundToggleType::BgMusicValue);
        ASSERT_NE(music, nullptr);
        run.Tap(music->myButton.Get()->gameObject());
        savedMusic = run.Store().GetInt("BgMusicValue", 1);
        EXPECT_EQ(savedMusic, 0);
        EXPECT_EQ(SoundManager::Instance()->bgMusicValue, 0);
    }
    GameSceneRun restarted({{"TutorialShowed", 1}, {"BgMusicValue", savedMusic}});
    ASSERT_TRUE(restarted.BootToHome());
    EXPECT_EQ(SoundManager::Instance()->bgMusicValue, 0) << "the first load read the saved switch";
}

}  // namespace
}  // namespace rg::scenario
