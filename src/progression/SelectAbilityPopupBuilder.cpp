/*
 * Builds the slot machine screen in code and wires its objects to the components that drive them.
 * BuildSelectAbilityPopup makes the backdrop, cabinet, marquee, tray and hint and calls
 * BuildColumn once per reel; each column gets its own scroller, button and AbilityController.
 * Siblings are made back to front, so the order of the calls is part of the look. AssignTo then
 * hands the finished popup and columns to the managers that use them.
 */
#include "progression/SelectAbilityPopupBuilder.h"

#include "progression/SelectAbilityPopupLights.h"
#include "progression/SelectAbilityPopupSprites.h"
#include "ui/HomeLayout.h"
#include "ui/UiManager.h"
#include "ui/UiStyle.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RecyclingScroller.h"
#include "platform/ui/SpriteLibrary.h"

#include <string>

namespace rg {

namespace {

using namespace home_layout;
using platform::Color;
using platform::GameObject;
using platform::Image;
using platform::Scene;
using platform::Transform;
using platform::Vector2;
using Sprites = SelectAbilityPopupSprites;
using Palette = platform::SpriteLibrary::Palette;

constexpr Vector2 kMachineSize{1010, 1240};
// Column centres lie 306 apart and frames are 286 wide, which leaves 20 between neighbours. The
// outer frame edges fall at 306 + 143 = 449 from the middle, inside the reel bay's half width of
// 465.
constexpr float kColumnGap = 306;
constexpr float kFrameWidth = 286;
constexpr float kWindowWidth = 220;
constexpr Color kButtonFace = Color::Hex(0xFFC93C);
constexpr Color kNameInk = Palette::Cream;

// One reel cell: the strip behind, two trails and the icon at the centre; nothing takes touches.
platform::Prefab<AbilityCellView> CellTemplate() {
    // The factory captures nothing, so it can run at any time after this function has returned,
    // once for each cell wanted.
    return {"AbilityCellView", [](Scene& scene, Transform* parent) -> AbilityCellView& {
                GameObject& cell = scene.CreateObject("AbilityCellView", parent);
                platform::RectTransform& rect = platform::RectTransform::Of(cell);
                // Anchored along the parent's top edge with a width delta of 0, so the cell is as
                // wide as its parent and 300 high, measured down from the top.
                rect.anchorMin = {0, 1};
                rect.anchorMax = {1, 1};
                rect.pivot = {0.5f, 1};
                rect.sizeDelta = {0, 300};
                AddImage(Stretched(scene, "Strip", cell.transform()), Sprites::ReelStrip, {1, 1, 1, 1});
                AbilityCellView& view = cell.AddComponent<AbilityCellView>();
                // Trails start without a sprite, at zero alpha and switched off, so a new cell
                // shows none. They are made before the icon to lie beneath it.
                for (std::size_t i = 0; i < view.trails.size(); ++i) {
                    const std::string name = "Trail" + std::to_string(i);
                    GameObject& trail = Placed(scene, name.c_str(), cell.transform(), {0.5f, 0.5f}, {160, 160});
                    view.trails[i] = &AddImage(trail, nullptr, {1, 1, 1, 0});
                    trail.SetActive(false);
                }
                GameObject& icon = Placed(scene, "Avt", cell.transform(), {0.5f, 0.5f}, {160, 160});
                view.avt = &AddImage(icon, nullptr, {1, 1, 1, 1});
                return view;
            }};
}

// Builds one reel column under the machine and returns its controller, with the reel, name text,
// border, button and glow already connected. The heights follow from values.height, so a taller
// reel stretches the frame and the column together.
AbilityController& BuildColumn(Scene& scene, Transform& machine, int index, const SelectAbilityTuning::Reel& values,
                               float snapTweenTime) {
    const std::string name = "Column" + std::to_string(index);
    // Indexes 0, 1 and 2 give x = -306, 0 and 306.
    const float x = (static_cast<float>(index) - 1) * kColumnGap;
    const float window = values.height;
    const float frameHeight = window + 66;
    // The column is 300 higher than the frame to make room for the name plate and the button. For
    // a reel height of 300 the frame is 366 and the column 666.
    GameObject& column = Placed(scene, name.c_str(), machine, {0.5f, 0.5f}, {kFrameWidth, frameHeight + 300}, {x, -10});
    // The whole column takes the tap; it draws nothing itself.
    AddImage(column, nullptr, {1, 1, 1, 0}, true);
    // Puts the frame's top on the column's top edge. It comes out at 150 for every height; with a
    // 366 frame, the plate is then centred at 150 - 183 - 58 = -91 and the button at -223, above
    // the column's bottom at -333.
    const float frameY = (frameHeight + 300) / 2 - frameHeight / 2;

    // The window: the reel behind glass, inside the gen's frame.
    GameObject& reelObject = Placed(scene, "Reel", column.transform(), {0.5f, 0.5f}, {kWindowWidth, window}, {0, frameY});
    AddImage(reelObject, nullptr, Palette::Cream);
    platform::RecyclingScroller& reel = reelObject.AddComponent<platform::RecyclingScroller>();
    // The player must not move the reel, and it must not coast or snap on its own from the start;
    // the controller holds the spin's speed and loop count.
    reel.draggable = false;
    reel.inertia = false;
    reel.snapping = false;
    reel.snapTweenTime = snapTweenTime;
    GameObject& glass = Placed(scene, "Glass", column.transform(), {0.5f, 0.5f}, {kWindowWidth, window}, {0, frameY});
    AddImage(glass, Sprites::ReelGlass, {1, 1, 1, 1});
    GameObject& frame = Placed(scene, "Border", column.transform(), {0.5f, 0.5f}, {kFrameWidth, frameHeight}, {0, frameY});
    Image& border = AddImage(frame, nullptr, {1, 1, 1, 1});
    // The payline: a gold mark at each side of the window's middle.
    for (int side = 0; side < 2; ++side) {
        GameObject& mark = Placed(scene, side == 0 ? "PaylineLeft" : "PaylineRight", column.transform(), {0.5f, 0.5f},
                                  {34, 40}, {(side == 0 ? -1.0f : 1.0f) * (kWindowWidth / 2 - 10), frameY});
        AddImage(mark, "Arrow", Palette::Gold);
        // Both marks use the same sprite, so the right one is turned half round to point the
        // opposite way.
        if (side == 1) mark.transform().SetLocalEulerAngles({0, 0, 180});
    }

    // The running name under the window.
    GameObject& plate = Placed(scene, "NamePlate", column.transform(), {0.5f, 0.5f}, {kFrameWidth, 84},
                               {0, frameY - frameHeight / 2 - 58});
    AddImage(plate, Sprites::NamePlate, {1, 1, 1, 1});
    GameObject& nameObject = Placed(scene, "Name", plate.transform(), {0.5f, 0.5f}, {kFrameWidth - 30, 70});
    platform::Text& nameText = AddLabel(nameObject, "", 40, kNameInk);

    // The select button: dim until the reel stops, then bright, glowing and pulsing.
    const float buttonY = frameY - frameHeight / 2 - 190;
    GameObject& glowObject = Placed(scene, "Glow", column.transform(), {0.5f, 0.5f}, {330, 200}, {0, buttonY});
    Image& glow = AddImage(glowObject, Sprites::Glow, Palette::GoldLight);
    glowObject.SetActive(false);
    GameObject& faceObject = Placed(scene, "SelectButton", column.transform(), {0.5f, 0.5f}, {250, 124}, {0, buttonY});
    Image& face = AddImage(faceObject, "PillButton", kButtonFace);
    GameObject& label = Placed(scene, "Label", faceObject.transform(), {0.5f, 0.5f}, {220, 100}, {0, 8});
    AddLabel(label, TextKey{"reels.choose"}, 52, UiStyle::Ink);
    // The button component sits on the column, next to the transparent image that takes the tap,
    // while its target graphic is the visible face. A tap on the window or the name plate
    // therefore counts too.
    platform::Button& button = column.AddComponent<platform::Button>();
    button.targetGraphic = &face;
    // Locked until the reel has stopped, so no ability can be taken while the strip is still
    // rolling.
    button.interactable = false;

    AbilityController& controller = column.AddComponent<AbilityController>();
    controller.scroller = &reel;
    controller.slotCellViewTemplate = CellTemplate();
    controller.nameText = &nameText;
    controller.abilityBorder = AbilityBorderData::Default();
    controller.borderImg = &border;
    // The border image was made without a sprite; this gives it a frame to show before any ability
    // has been drawn. abilityBorder has to be set first, because the sprite is looked up in it.
    border.SetSprite(controller.abilityBorder.BorderFor(AbilityGenType::Bullets));
    controller.height = values.height;
    controller.offsetPosition = values.offsetPosition;
    controller.speedSpin = values.speedSpin;
    controller.loopCount = values.loopCount;
    controller.selectAbilityRepresentButton = &button;
    controller.armedGlow = &glow;
    return controller;
}

}  // namespace

// Columns keep their left to right order, so scrollers[0] is the left reel.
void SelectAbilityScreen::AssignTo(UiManager& ui, AbilitesSystem& abilities) const {
    ui.selectAbilityPopup = &popup;
    for (std::size_t i = 0; i < columns.size(); ++i) abilities.scrollers[i] = columns[i];
}

SelectAbilityScreen BuildSelectAbilityPopup(Scene& scene, Transform& canvas, const SelectAbilityTuning& tuning) {
    // Comes before the images below, which name these sprites.
    Sprites::Register();
    GameObject& root = Stretched(scene, "SelectAbilityPopup", canvas);
    AddImage(Stretched(scene, "Backdrop", root.transform()), nullptr, Color{0.06f, 0.02f, 0.1f, 0.74f}, true);

    GameObject& machine = Placed(scene, "Machine", root.transform(), {0.5f, 0.5f}, kMachineSize, {0, 30});
    AddImage(machine, Sprites::Cabinet, {1, 1, 1, 1});
    // The bulb frame is inset 32 on each side of the cabinet: 946 by 1176.
    GameObject& lightsObject = Placed(scene, "Lights", machine.transform(), {0.5f, 0.5f},
                                      {kMachineSize.x - 64, kMachineSize.y - 64});
    SelectAbilityPopupLights& lights = lightsObject.AddComponent<SelectAbilityPopupLights>();
    // Shares the columns' centre at y = -10; a column of 666 leaves 62 of the 790 free above and
    // below.
    GameObject& bay = Placed(scene, "ReelBay", machine.transform(), {0.5f, 0.5f}, {930, 790}, {0, -10});
    AddImage(bay, "RoundedRect", Color::Hex(0x2A1633));

    // The marquee rides over the cabinet's top edge and carries the title.
    GameObject& marquee = Placed(scene, "Marquee", machine.transform(), {0.5f, 1}, {860, 200}, {0, -30});
    AddImage(marquee, Sprites::Marquee, {1, 1, 1, 1});
    GameObject& titleObject = Placed(scene, "Title", marquee.transform(), {0.5f, 0.5f}, {700, 110}, {0, 4});
    platform::Text& title = AddLabel(titleObject, "", 70, Palette::GoldLight);
    GameObject& remainingObject =
        Placed(scene, "AbilityRemaining", machine.transform(), {0.5f, 1}, {600, 70}, {0, -175});
    platform::Text& remaining = AddLabel(remainingObject, "", 48, Palette::GoldLight);

    std::array<AbilityController*, AbilitesSystem::kColumnCount> columns{};
    for (int i = 0; i < AbilitesSystem::kColumnCount; ++i) {
        columns[static_cast<std::size_t>(i)] =
            &BuildColumn(scene, machine.transform(), i, tuning.reels[static_cast<std::size_t>(i)], tuning.snapTweenTime);
        // The lights were made before the columns so that they lie under them, hence the reels are
        // added only now. The bulbs run faster while one of these turns.
        lights.reels.emplace_back(columns[static_cast<std::size_t>(i)]);
    }

    // The coin tray under the reels, and the hint below the machine.
    GameObject& tray = Placed(scene, "Tray", machine.transform(), {0.5f, 0}, {620, 110}, {0, 70});
    AddImage(tray, Sprites::Tray, {1, 1, 1, 1});
    for (int i = 0; i < 3; ++i) {
        // The coins sit at x = -64, 0 and 64; being 70 wide they overlap by 6, and the middle one
        // is raised by 10.
        GameObject& coin = Placed(scene, "Coin", tray.transform(), {0.5f, 0.5f}, {70, 70},
                                  {(static_cast<float>(i) - 1) * 64, 6 + (i == 1 ? 10.0f : 0.0f)});
        AddImage(coin, "Coin", {1, 1, 1, 1});
    }
    GameObject& hint = Placed(scene, "SelectAbilityHint", root.transform(), {0.5f, 0.5f}, {900, 80},
                              {0, 30 - kMachineSize.y / 2 - 70});
    // The hint is centred 70 below the machine's bottom edge, at 30 - 620 - 70 = -660. It hangs
    // from the root, so the machine's pop-in does not scale it.
    AddLabel(hint, TextKey{"reels.hint"}, 46, Palette::Cream);

    // The popup lives on the root because it switches its own object on and off, which takes the
    // backdrop and the hint along.
    SelectAbilityPopup& popup = root.AddComponent<SelectAbilityPopup>();
    popup.title = &title;
    popup.abilityRemainingText = &remaining;
    popup.selectAbilityTextObj = &hint;
    popup.delayScroll = tuning.delayScroll;
    // Only the cabinet is popped in; scaling the root would pull the backdrop's edges in from the
    // screen's.
    popup.machine = &machine.transform();
    remainingObject.SetActive(false);
    // Switched off last, with everything wired; it matches the popup's isShowed, which starts
    // false.
    root.SetActive(false);
    return {popup, columns};
}

}  // namespace rg
