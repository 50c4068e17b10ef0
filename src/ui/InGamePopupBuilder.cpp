/*
 * Builds the object tree of the in-level screen in code and hands its components the references
 * they work with. BuildInGamePopup makes a stretched root, hangs the experience bar, the progress
 * rail, two counters and the pause button under it, stores them in the InGamePopup's Refs and
 * returns the same objects to the caller. BuildTrainProcessUi can also be called without the rest
 * of the screen. The root is switched off as the last step, once the wiring is complete.
 */
#include "ui/InGamePopupBuilder.h"

#include "progression/ExpProcessUIBuilder.h"
#include "ui/HomeLayout.h"
#include "ui/InGamePopupSprites.h"
#include "ui/UiStyle.h"

#include "platform/Prefab.h"
#include "platform/ui/SpriteLibrary.h"

namespace rg {

namespace {

using namespace home_layout;
using platform::Button;
using platform::Color;
using platform::GameObject;
using platform::Scene;
using platform::Transform;
using platform::Vector2;

constexpr Vector2 kExpBarSize{860, 56};
constexpr Vector2 kRailSize{700, 70};
constexpr Vector2 kMarkerSize{44, 44};
constexpr Vector2 kTrainIconSize{96, 64};
constexpr Vector2 kFlagSize{64, 64};
constexpr Vector2 kCounterSize{250, 80};
constexpr float kCounterIconSize = 92;

// One checkpoint marker, as the bar's pool copies it.
platform::Prefab<Transform> MarkerTemplate() {
    // The prefab carries a function that builds a marker, not a finished object, so a copy is made
    // by running it under the parent it is given.
    return {"HudMarker", [](Scene& scene, Transform* parent) -> Transform& {
                GameObject& marker = scene.CreateObject("Checkpoint", parent);
                platform::RectTransform& rect = platform::RectTransform::Of(marker);
                rect.sizeDelta = kMarkerSize;
                // Placed now, so the bar's later move of the Transform is what the layout keeps.
                rect.UpdateLayout();
                AddImage(marker, InGamePopupSprites::Marker, {1, 1, 1, 1});
                return marker.transform();
            }};
}

UnitUi& AddCounter(Scene& scene, Transform& screen, const char* name, UnitType type, const char* icon,
                   Vector2 iconSize, float y) {
    // The pill hangs from the top right corner: -250 / 2 - 36 puts its centre 161 left of the
    // screen's edge, half its width plus a margin of 36.
    GameObject& pill = Placed(scene, name, screen, {1, 1}, kCounterSize, {-kCounterSize.x / 2 - 36, y});
    AddImage(pill, InGamePopupSprites::CounterPill, {1, 1, 1, 1});
    // Measured from the pill's left edge, the number covers 85 to 225 of the 250. A 92 wide icon
    // centred 14 inside that edge covers -32 to 60, so the two don't touch. A wider icon or number
    // has to keep that gap.
    GameObject& number = Placed(scene, "Number", pill.transform(), {0.5f, 0.5f}, {kCounterSize.x - 110, 70},
                                {30, 2});
    platform::Text& label = AddLabel(number, "0", 54, UiStyle::ButtonLabel, platform::TextAlign::Right);
    GameObject& iconObject = Placed(scene, "Icon", pill.transform(), {0, 0.5f}, iconSize, {14, 0});
    AddImage(iconObject, icon, {1, 1, 1, 1});
    UnitUi& unit = pill.AddComponent<UnitUi>();
    unit.unitType = type;
    // The label starts at "0" and keeps that text until UnitUi::UpdateText is called through the
    // popup.
    unit.displayText = &label;
    unit.icon = &iconObject.transform();
    return unit;
}

Button& AddPauseButton(Scene& scene, Transform& screen) {
    GameObject& object = Placed(scene, "PauseButton", screen, {0, 1}, {132, 132}, {100, -110});
    // The final true makes the disc take touches for the Button on the same object. The icon drawn
    // over it is added without that argument.
    AddImage(object, InGamePopupSprites::RoundButton, Color::Hex(0x4A4E69), true);
    GameObject& icon = Placed(scene, "Icon", object.transform(), {0.5f, 0.5f}, {62, 62}, {0, 6});
    AddImage(icon, "Pause", UiStyle::ButtonLabel);
    return object.AddComponent<Button>();
}

}  // namespace

TrainProcessUi& BuildTrainProcessUi(Scene& scene, Transform& parent, Vector2 offset) {
    // Repeated in BuildInGamePopup; a second call is harmless because the sprites are added once.
    InGamePopupSprites::Register();
    GameObject& bar = Placed(scene, "TrainProcessUi", parent, {0.5f, 1}, kRailSize, offset);
    GameObject& rail = Stretched(scene, "Rail", bar.transform());
    AddImage(rail, InGamePopupSprites::Rail, {1, 1, 1, 1});

    // The component is added before the flag and the train because their places come from its
    // startPos and lengthRails. The train begins at startPos and the flag stands lengthRails
    // further right, both measured from the bar's centre.
    TrainProcessUi& progress = bar.AddComponent<TrainProcessUi>();
    GameObject& flag = Placed(scene, "LastCheckPoint", bar.transform(), {0.5f, 0.5f}, kFlagSize,
                              {progress.startPos + progress.lengthRails, 0});
    // The flag's pole stands on the rail: the picture is lifted by half its height.
    GameObject& flagArt = Placed(scene, "Flag", flag.transform(), {0.5f, 0.5f}, kFlagSize, {10, kFlagSize.y * 0.4f});
    AddImage(flagArt, InGamePopupSprites::FinishFlag, {1, 1, 1, 1});
    GameObject& train = Placed(scene, "Train", bar.transform(), {0.5f, 0.5f}, kTrainIconSize,
                               {progress.startPos, 0});
    // The picture is a child raised by 14, so the Train object itself stays on the rail's centre
    // line and can be moved along it without regard to the art.
    GameObject& trainArt = Placed(scene, "Art", train.transform(), {0.5f, 0.5f}, kTrainIconSize, {0, 14});
    AddImage(trainArt, InGamePopupSprites::TrainIcon, {1, 1, 1, 1});

    progress.templateObj = MarkerTemplate();
    progress.lastCheckPoint = &flag.transform();
    progress.train = &train.transform();
    return progress;
}

InGameScreen BuildInGamePopup(Scene& scene, Transform& canvas) {
    InGamePopupSprites::Register();
    GameObject& screen = Stretched(scene, "InGamePopup", canvas);
    InGamePopup& hud = screen.AddComponent<InGamePopup>();

    // The level badge stands out at the bar's left end: the bar leaves room for it there.
    ExpProcessUI& expBar = ExpProcessUIBuilder::Build(scene, screen.transform(), kExpBarSize);
    platform::RectTransform& expRect = platform::RectTransform::Of(expBar.gameObject());
    // Equal anchors pin the bar to the top centre instead of stretching it. They are set before
    // the position, which is measured from them.
    expRect.anchorMin = expRect.anchorMax = {0.5f, 1};
    expRect.SetAnchoredPosition({30, -282});
    hud.expProcessUi = &expBar;
    TrainProcessUi& progress = BuildTrainProcessUi(scene, screen.transform(), {0, -386});
    hud.trainProcessUi = &progress;

    UnitUi& coins = AddCounter(scene, screen.transform(), "CoinCounter", UnitType::CurrentCoin, "Coin",
                               {kCounterIconSize, kCounterIconSize}, -78);
    // The counters are 92 apart (-78 and -170) and 80 high, which leaves 12 between the pills. The
    // egg icon is narrower than it is tall, 71.76 by 92.
    UnitUi& eggs = AddCounter(scene, screen.transform(), "EggCounter", UnitType::CurrentEgg, "Egg",
                              {kCounterIconSize * 0.78f, kCounterIconSize}, -170);
    hud.currentCoinUnit = &coins;
    hud.currentEggUnit = &eggs;

    Button& pause = AddPauseButton(scene, screen.transform());
    hud.pauseButton = &pause;

    screen.SetActive(false);
    // The result holds references, so it must not be used after the screen's objects are
    // destroyed.
    return {hud, expBar, progress, coins, eggs, pause};
}

}  // namespace rg
