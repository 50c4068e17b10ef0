#pragma once
// The home screen: the play button starts the level (the in-level screen replaces this one and
// the music fades out), the gun shop and skin shop buttons answer with the coming-soon notice,
// and the settings button opens the settings panel. Every button plays Tap. The buttons are
// wired when the screen starts. The level label shows the level the play button starts, the coin
// label the player's coin balance.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <string>

namespace rg {

class Home : public platform::Component {
public:
    // Designer data.
    platform::Ref<platform::Button> startLevelButton;
    platform::Ref<platform::Button> settingButton;
    platform::Ref<platform::Button> gunShopButton;
    platform::Ref<platform::Button> skinShopButton;
    // Optional: "Level 4".
    platform::Ref<platform::Text> levelLabel;
    // Optional: the coin balance, "120<sprite=0>".
    platform::Ref<platform::Text> coinLabel;

    // "Level 4" for level 4.
    static std::string LevelLabelText(int level);

    void OnStartLevel();
    void OnShop();
    void OnSetting();

    void Start() override;
    void OnEnable() override { RefreshLabels(); }
    void Update() override { RefreshLabels(); }

private:
    void Wire(const platform::Ref<platform::Button>& button, const char* field, void (Home::*onClick)());
    void RefreshLabels();

    int shownLevel_ = -1;
    int shownRevision_ = -1;
    int shownCoins_ = -1;
};

}  // namespace rg
