#pragma once
// One column of the ability choice screen, a reel of a slot machine: the strip of every ability,
// shown through the column's window by a recycling scroller (the controller is its data source),
// the running name under the window, the frame coloured by the gen of the ability in view, and
// the column's select button. The column goes: reset (first cell, button off) -> loaded (Reload)
// -> spinning (JumpToSpecifiedIndex) -> snapping -> armed (button on, one click handler) ->
// chosen (button off, ResetButton) -> reset again (ResetScrollPosition). Only the snap arms the
// button, so nothing can be taken while the reel turns.
//
//   column.Reload(strip);            // the offer in the last cell
//   column.JumpToSpecifiedIndex();   // spins loopCount times onto the last cell, then snaps

#include "progression/AbilityBorderData.h"
#include "progression/AbilityData.h"

#include "platform/Component.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingScroller.h"
#include "platform/ui/Text.h"

#include <array>
#include <string>
#include <vector>

namespace rg {

// A cell of the reel: the ability's icon, plus two faded copies trailing it while the reel turns
// fast, so the strip reads as a blur of motion.
class AbilityCellView : public platform::ScrollerCellView {
public:
    platform::Ref<platform::Image> avt;
    std::array<platform::Ref<platform::Image>, 2> trails;
    Ability ability;

    // Stores the ability and shows its icon at the sprite's own size; an unknown icon name is
    // logged with the ability's name and leaves the cell empty.
    void SetData(const Ability& shown);
    // 0 at rest, 1 at full speed: how far the trails stretch behind the icon.
    void SetMotion(float amount);
};

class AbilityController : public platform::Component, public platform::IScrollerDataSource {
public:
    // Tween id of every column's spin.
    static constexpr const char* kSpinTweenId = "AbilityScrollSpin";
    // The label shows the cell this far below the scroll position.
    static constexpr float kNameProbeOffset = 100;

    // The strip, top to bottom.
    std::vector<Ability> _data;

    // Designer data.
    platform::Ref<platform::RecyclingScroller> scroller;
    platform::Prefab<AbilityCellView> slotCellViewTemplate;
    platform::Ref<platform::Text> nameText;
    AbilityBorderData abilityBorder;
    platform::Ref<platform::Image> borderImg;
    float height = 300;           // every cell's size along the reel
    float offsetPosition = -90;   // added to the last cell's position to give the spin's target
    float speedSpin = 5000;       // scroll units per second
    int loopCount = 4;            // runs from the start to the target
    platform::Ref<platform::Button> selectAbilityRepresentButton;
    // Optional: a glow behind the button that pulses while it is armed.
    platform::Ref<platform::Image> armedGlow;
    // Speed at which the trails reach their full length.
    float fullBlurSpeed = 4000;

    // The strip becomes `sprites` (in order) and the reel rebuilds its cells.
    void Reload(const std::vector<Ability>& sprites);
    // The spin: loopCount runs onto the last cell, the label running with it, then the snap.
    void JumpToSpecifiedIndex();
    // Back to the first cell at once (a spin still running ends there), button off without handlers.
    void ResetScrollPosition();
    // Button off without handlers. A reel still turning finishes its spin onto its offer but will
    // not arm: the choice has been made on another column.
    void ResetButton();
    void AddVelocity(float amount);

    // True from the snap that armed the button until the button is reset.
    bool IsArmed() const;
    bool IsSpinning() const;

    int GetNumberOfCells(platform::RecyclingScroller& reel) override;
    float GetCellViewSize(platform::RecyclingScroller& reel, int dataIndex) override;
    platform::ScrollerCellView& GetCellView(platform::RecyclingScroller& reel, int dataIndex, int cellIndex) override;
    void ScrollerSnapped(platform::RecyclingScroller& reel, int cellIndex, int dataIndex,
                         platform::ScrollerCellView* cellView);

    void Start() override;
    void LateUpdate() override;

private:
    // Makes this column the reel's data source and snapped handler (once).
    void Connect();
    void ShowRunning(int dataIndex);
    void UpdateMotion();
    void UpdateArmedLook();
    void StopSpin();

    bool spinning_ = false;
    bool armOnSnap_ = false;
    float lastPosition_ = 0;
    std::vector<AbilityCellView*> cells_;  // reused every frame
    float armedTime_ = 0;
};

}  // namespace rg
