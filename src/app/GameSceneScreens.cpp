// The canvas and its screens: loading, home and settings, the in-level screen with the joystick,
// the popups, the edge markers and the overlays above everything.

#include "app/GameSceneBuilder.h"
#include "app/UiNode.h"

#include "combat/BaseGun.h"
#include "combat/GameJoystick.h"
#include "combat/BossWarningBanner.h"
#include "level/LevelManager.h"
#include "progression/AbilitesSystem.h"
#include "progression/AbilityGiftBuilder.h"
#include "progression/SelectAbilityPopupBuilder.h"
#include "ui/BackKey.h"
#include "ui/CountdownPauseBuilder.h"
#include "ui/HomeBuilder.h"
#include "ui/InGamePopupBuilder.h"
#include "ui/LoadingUiBuilder.h"
#include "ui/MuteMark.h"
#include "ui/PauseBuilder.h"
#include "ui/RevivalBuilder.h"
#include "ui/ScreenOverlays.h"
#include "services/AdsManager.h"
#include "ui/TutorialBuilder.h"
#include "ui/UiManager.h"
#include "ui/UiStyle.h"
#include "ui/WinPopupBuilder.h"

#include "platform/Log.h"
#include "platform/assets/AssetLoader.h"
#include "platform/assets/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rg::app {

using namespace rg::platform;

namespace {

// The joystick over the lower part of the in-level screen: an invisible touch area, its ring and
// knob; a touch places the ring toward the gun.
GameJoystick& BuildJoystick(Scene& scene, Transform& screen, BaseGun* gun) {
    GameObject& area = UiNode(scene, screen, "Joystick", {0.5f, 0}, kJoystickZoneSize, {0, kJoystickZoneSize.y / 2});
    Image& areaImage = area.AddComponent<Image>();
    areaImage.color = {1, 1, 1, 0};  // invisible, but it takes the touches
    GameObject& ring = UiNode(scene, area.transform(), "Ring", {0.5f, 0.5f}, {300, 300}, {0, 0});
    Image& ringImage = ring.AddComponent<Image>();
    ringImage.SetSprite("JoystickRing");
    ringImage.raycastTarget = false;
    GameObject& knob = UiNode(scene, ring.transform(), "Knob", {0.5f, 0.5f}, {130, 130}, {0, 0});
    Image& knobImage = knob.AddComponent<Image>();
    knobImage.SetSprite("JoystickKnob");
    knobImage.color = {1, 1, 1, 0.7f};  // what it covers still shows
    knobImage.raycastTarget = false;
    GameJoystick& stick = area.AddComponent<GameJoystick>();
    if (gun) stick.gun = &gun->transform();
    stick.background = &RectTransform::Of(ring);
    stick.handle = &RectTransform::Of(knob);
    stick.deadZone = 0.1f;
    return stick;
}

}  // namespace

void GameSceneBuilder::BuildScreens() {
    GameObject& canvasObject = Object("Canvas");
    canvasObject.AddComponent<Canvas>().sortingOrder = 10;
    canvasObject.AddComponent<CanvasScaler>();
    Transform& canvas = canvasObject.transform();
    UiManager& ui = canvasObject.AddComponent<UiManager>();

    // The screen edges, for the pins that place world objects against them.
    ui.leftBound = &UiNode(scene_, canvas, "LeftBound", {0, 0.5f}, {10, 10}, {0, 0}).transform();
    ui.rightBound = &UiNode(scene_, canvas, "RightBound", {1, 0.5f}, {10, 10}, {0, 0}).transform();
    ui.topBound = &UiNode(scene_, canvas, "TopBound", {0.5f, 1}, {10, 10}, {0, 0}).transform();
    ui.botBound = &UiNode(scene_, canvas, "BotBound", {0.5f, 0}, {10, 10}, {0, 0}).transform();

    // The in-level screen: its bars, counters and pause button, then the joystick, the level
    // label and the boss warning on it.
    InGameScreen hud = BuildInGamePopup(scene_, canvas);
    ui.inGamePopup = &hud.screen;
    GameObject& inGame = hud.screen.gameObject();
    ui.joystick = &BuildJoystick(scene_, inGame.transform(), gun_);
    GameObject& levelLabel = UiNode(scene_, inGame.transform(), "LevelText", {0.5f, 1}, {600, 110}, {0, -120});
    Text& levelText = levelLabel.AddComponent<Text>();
    levelText.fontSize = 64;
    levelText.color = UiStyle::Ink;
    ui.levelText = &levelText;
    level_->warning = &BossWarningBanner::Build(scene_, inGame.transform(), 420);

    // The popups of a level, in drawing order: the reels, the gifts, the result, the revival
    // offer, the pause screen and the countdown over it.
    BuildSelectAbilityPopup(scene_, canvas, tuning_.selectAbility).AssignTo(ui, AbilitesSystem::Instance());
    ui.abilityGiftEndCheckpoint = &BuildAbilityGiftEndCheckpoint(scene_, canvas, tuning_.gifts);
    ui.winPopup = &BuildWinPopup(scene_, canvas, tuning_.winPopup);
    ui.revivalPopup = &BuildRevival(scene_, canvas, tuning_.revival.delayLoseTime);
    ui.pausePopup = &BuildPause(scene_, canvas).screen;
    ui.countdownPause = &BuildCountdownPause(scene_, canvas);
    if (AssetLoader* loader = AssetLoader::Of(scene_)) {
        RegisterHandGraphic(*loader);
    } else {
        Log::Warning("GameScene: the scene has no asset loader; the first win's hand cannot be loaded");
    }

    // Home, the settings panel over it, then the loading screen over everything but the overlays.
    ui.homePage = &BuildHome(scene_, canvas);
    SettingsPanel settings = BuildSettingsPanel(scene_, canvas);
    ui.settingPopup = &settings.panel;
    canvasObject.AddComponent<BackKey>().settingsCloseButton = &settings.closeButton;
    LoadingUi& loading = BuildLoadingUi(scene_, canvas);
    const GameTuning::LoadingUi& loadingValues = tuning_.loadingUi;
    loading.fadingTime = loadingValues.fadingTime;
    loading.firstLoadingTime = loadingValues.firstLoadingTime;
    loading.lastLoadingTime = loadingValues.lastLoadingTime;
    ui.loadingUi = &loading;

    // The mark of the M key's mute, then the dialog, the barrier and the loading banner above
    // every screen.
    BuildMuteMark(scene_, canvas);
    ScreenOverlays overlays = BuildScreenOverlays(scene_, canvas);
    overlays.AssignTo(ui);
    AdsManager::Instance().closeLoadingButton = &overlays.loadingBanner.closeButton;

    // The first play's aiming lesson, copied over the in-level screen by the level start.
    if (Resources* resources = Resources::Of(scene_)) {
        RegisterTutorial(*resources);
    } else {
        Log::Warning("GameScene: the scene has no resources; the first play starts without the tutorial");
    }
}

}  // namespace rg::app
