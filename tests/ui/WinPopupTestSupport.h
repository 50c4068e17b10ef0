#pragma once
// The game booted to its home screen (LoadingTestSupport's Boot) with the result screen and the
// revival offer built as the game builds them, under the overlays so the touch barrier covers
// them, the hand's template in the asset loader, the shipped remote settings, and coin and
// egg balances to credit. A test presets the saved level, then calls Boot().

#include "LoadingTestSupport.h"

#include "core/GameManager.h"
#include "core/TweenID.h"
#include "services/AnalyticsService.h"
#include "services/RemoteConfig.h"
#include "ui/RevivalBuilder.h"
#include "ui/WinPopupBuilder.h"

#include "platform/Paths.h"
#include "platform/assets/AssetLoader.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

namespace rg::testing {

class ResultScreens : public Boot {
public:
    static constexpr int kStartCoins = 100;
    static constexpr int kStartEggs = 4;

    static WinPopupLayout TestLayout() {
        WinPopupLayout layout;
        layout.coinRates = {1, 2, 3, 4, 5, 6};
        layout.delayNothankButton = 1.5f;
        layout.triangleMoveDur = 1.0f;
        return layout;
    }

    // Boots to the home screen with `level` as the level reached.
    void BootAt(int level) {
        Save(SaveKeyName::CurrentLevel, level);
        Save(SaveKeyName::TutorialShowed, 1);
        Save(SaveKeyName::CurrentCoin, kStartCoins);
        Save(SaveKeyName::CurrentEgg, kStartEggs);
        BootToEnd();
        manager.winPopup = &popup;
        manager.revivalPopup = &revival;
        DataProblems problems;
        auto defaults = RemoteConfig::LoadDefaults(platform::AssetDir() + "/data/remote_config.json", problems);
        ASSERT_TRUE(defaults);
        AnalyticsService::Instance().remoteConfig = &BuildRemoteConfig(ui.scene, std::move(*defaults));
    }

    GameManager& game() { return GameManager::Instance(); }
    // A level that picked up `coins` and, when `egg`, dropped the boss's egg.
    void EndLevelWith(int coins, bool egg) {
        game().coinLostInLevel = coins;
        game().eggLostCount = egg ? 1 : 0;
    }

    // The pointer's share of the scale, 0 at the start point and 1 at the end point.
    float PointerShare() const {
        const float start = popup.startPoint->Position().x, end = popup.endPoint->Position().x;
        return (popup.PointerX() - start) / (end - start);
    }
    // Steps until the count-up is over and the lower part shows.
    void StepPastCountUp() {
        StepSeconds(ui.scene, WinPopup::kCountUpSeconds + 0.05);
        ASSERT_TRUE(popup.botObj->activeSelf());
    }
    // Steps until the pointer is in [from, to) of the scale; false after two full slides.
    bool StepPointerInto(float from, float to) {
        for (int frame = 0; frame < 4 * 120; ++frame) {
            const float share = PointerShare();
            if (share >= from && share < to) return true;
            ui.Frame();
        }
        return false;
    }
    bool VideoIconShown() { return popup.moreRewardButton->transform().GetChild(0)->gameObject().activeSelf(); }
    bool Barrier() { return overlays.barrier.activeSelf(); }

    platform::AssetLoader loader{ui.scene};
    WinPopup& popup = Below(BuildWinPopup(ui.scene, canvas, TestLayout()));
    Revival& revival = Below(BuildRevival(ui.scene, canvas, 5));
    bool handRegistered = [this] {
        RegisterHandGraphic(loader);
        return true;
    }();

private:
    // Moves a screen under the dialog and the barrier, where the game builds it.
    template <typename T>
    T& Below(T& screen) {
        screen.transform().SetSiblingIndex(overlays.popup.transform().GetSiblingIndex());
        return screen;
    }
};

}  // namespace rg::testing
