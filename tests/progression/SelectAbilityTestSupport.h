#pragma once
// A scene for the choice screen tests: the game state, the screen manager, the ability system
// with the game's ability data, the slot machine built as the game builds it, and a sound
// manager whose plays show in the log. Helpers step the frames until a condition holds and tap a
// column where it is drawn.


#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "core/Strings.h"
#include "progression/AbilitesSystem.h"
#include "progression/AbilityIcons.h"
#include "progression/SelectAbilityPopupBuilder.h"
#include "ui/UiManager.h"

#include "core/CoreTestSupport.h"
#include "ui/ScreenTestSupport.h"

#include "platform/Log.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace rg::testing {

class ChoiceScene {
public:
    // The game's own texts, whatever the machine's locale.
    Strings::Scope chinese{Language::Chinese};
    TempPrefs prefs;
    platform::ScopedLogCapture log;
    UiScene ui;
    GameManager* game = nullptr;
    UiManager* screens = nullptr;
    AbilitesSystem* abilities = nullptr;
    std::optional<SelectAbilityScreen> screen;

    explicit ChoiceScene(const SelectAbilityTuning& tuning = {}) {
        GameManager::IsPauseGame = false;
        AbilityIcons::Register();
        {
            platform::Scene::Assembly assembly(ui.scene);
            ui.scene.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
            game = &ui.scene.CreateObject("GameManager").AddComponent<GameManager>();
            game->trainExpData.exps = {0, 0, 10, 25, 45, 70};
            game->trainData.trains.push_back(TrainInfo{100});
            game->gunData.guns.push_back(GunInfo{});
            screens = &ui.scene.CreateObject("UiManager").AddComponent<UiManager>();
            abilities = &ui.scene.CreateObject("AbilitesSystem").AddComponent<AbilitesSystem>();
            abilities->SetAsset(AbilityAsset::Defaults());
            screen.emplace(BuildSelectAbilityPopup(ui.scene, ui.canvasObject.transform(), tuning));
            screen->AssignTo(*screens, *abilities);
        }
        MakeSoundManager(ui.scene);
        ui.Frame();
    }

    SelectAbilityPopup& popup() { return screen->popup; }
    AbilityController& column(int i) { return *screen->columns[static_cast<std::size_t>(i)]; }
    platform::Button& button(int i) { return *column(i).selectAbilityRepresentButton; }
    bool Shown() { return popup().gameObject().activeInHierarchy(); }

    // Steps frames until `done` holds; false after `seconds` without it.
    bool StepUntil(const std::function<bool()>& done, double seconds = 10) {
        for (int i = 0; i < static_cast<int>(seconds * 120); ++i) {
            if (done()) return true;
            ui.Frame();
        }
        return done();
    }
    bool AllArmed() {
        for (int i = 0; i < AbilitesSystem::kColumnCount; ++i) {
            if (!column(i).IsArmed()) return false;
        }
        return true;
    }
    bool NoneArmed() {
        for (int i = 0; i < AbilitesSystem::kColumnCount; ++i) {
            if (column(i).IsArmed()) return false;
        }
        return true;
    }
    void TapColumn(int i) { TapOn(ui, column(i)); }

    // The level the ability of this type has reached in this game.
    int Level(AbilityType type) const { return abilities->AbilityLevelOf(type); }
    int TakenCount() const { return static_cast<int>(abilities->abilitiesChoosed.size()); }
};

}  // namespace rg::testing
