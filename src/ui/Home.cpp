/*
 * Runs the home screen: Start wires four buttons to their handlers, and RefreshLabels, called on
 * enable and every frame, keeps the level and coin labels current. The handlers reach the other
 * screens and the managers through their singletons. The last shown values are remembered so that
 * text is rebuilt only when something changed.
 */
#include "ui/Home.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/PopupMessages.h"
#include "core/Strings.h"
#include "level/LevelManager.h"
#include "ui/UiManager.h"
#include "ui/UiSound.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace rg {

using platform::Log;

std::string Home::LevelLabelText(int level) { return Strings::Format("home.level", level); }

void Home::Start() {
    Wire(startLevelButton, "startLevelButton", &Home::OnStartLevel);
    Wire(gunShopButton, "gunShopButton", &Home::OnShop);
    Wire(skinShopButton, "skinShopButton", &Home::OnShop);
    Wire(settingButton, "settingButton", &Home::OnSetting);
}

// A missing button is logged with its field name and skipped, so the remaining buttons still get
// wired.
void Home::Wire(const platform::Ref<platform::Button>& button, const char* field, void (Home::*onClick)()) {
    platform::Button* target = button.Get();
    if (!target) {
        Log::Errorf("Home on '{}': {} is not set", gameObject().Name(), field);
        return;
    }
    // The handler keeps a Ref and checks it at click time instead of capturing this, so a click
    // after the screen is gone does nothing.
    platform::Ref<Home> self(this);
    target->onClick.AddListener([self, onClick] {
        if (Home* home = self.Get()) (home->*onClick)();
    });
}

void Home::OnStartLevel() {
    UiManager::Instance().ChangeHomeToInGame();
    LevelManager::Instance().StartLevel();
    UiSound::PlayTap();
    if (SoundManager* sound = SoundManager::Instance()) sound->FadeOutBgMusic();
}

void Home::OnShop() {
    if (Popup* popup = UiManager::Instance().confirmPopup.Get()) {
        popup->ShowConfirmToClose(Strings::Get(PopupMessages::NoticeTitle), Strings::Get(PopupMessages::ComingSoon),
                                  Strings::Get(PopupMessages::Ok), nullptr);
    } else {
        Log::Error("Home: UiManager.confirmPopup is not set; the coming-soon notice cannot show");
    }
    UiSound::PlayTap();
}

void Home::OnSetting() {
    if (platform::GameObject* panel = UiManager::Instance().settingPopup.Get()) {
        panel->SetActive(true);
    } else {
        Log::Error("Home: UiManager.settingPopup is not set; the settings panel cannot open");
    }
    UiSound::PlayTap();
}

void Home::RefreshLabels() {
    if (platform::Text* label = levelLabel.Get()) {
        const int level = LevelManager::Instance().CurrentLevel();
        // The strings' revision is compared too, because a language change alters the text while
        // the level stays the same. Both remembered values start at -1, so the first refresh
        // writes the label.
        if (level != shownLevel_ || Strings::Revision() != shownRevision_) {
            shownLevel_ = level;
            shownRevision_ = Strings::Revision();
            label->text = LevelLabelText(level);
        }
    }
    if (platform::Text* label = coinLabel.Get()) {
        const int coins = GameManager::Instance().CurrentCoin();
        // The coin text is a number and a sprite tag with no translated words, so the balance
        // alone decides.
        if (coins != shownCoins_) {
            shownCoins_ = coins;
            label->text = std::to_string(coins) + "<sprite=0>";
        }
    }
}

}  // namespace rg
