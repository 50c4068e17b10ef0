#pragma once
// The gift screen of a cleared checkpoint (not the level's last): two cards, a random ability of
// the Boosts gen and one of the Healths gen, each taken for coins or a rewarded video, and a
// next button. Taken gifts wait for the station's upgrade animation, which applies them; the
// screen stays up but fully transparent while it runs and then NextCheckpoint sets off. Taking
// the second gift starts the animation at once. While the animation runs the invisible screen
// still covers the in-level screen (no pause meanwhile) and none of its own buttons acts, so a
// stray tap cannot start the departure twice.
//
//   gifts.Show([&] { level.StartMoveAndSpawnEnemy(false); });
//   // ... the station, when its table has been lifted:
//   gifts.NextCheckpoint();

#include "progression/AbilityGift.h"

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

#include <functional>

namespace rg {

class AbilityGiftEndCheckpoint : public platform::Component {
public:
    // Seconds for the remaining card to move to the middle.
    static constexpr float kMoveToMiddleSeconds = 0.25f;

    // Designer data.
    platform::Ref<AbilityGift> abilityGift1;  // Boosts
    platform::Ref<AbilityGift> abilityGift2;  // Healths
    platform::Ref<platform::Button> nextCheckpointButton;
    // Found on the screen's object at the first Show when not set.
    platform::Ref<platform::CanvasGroup> canvasGroup;

    // State.
    int buyCount = 0;
    std::function<void()> nextCheckpointAction;

    // Opens the screen with two new gifts; `nextCheckpointAction` runs once when it is done. A
    // screen without its cards or next button logs what is missing and goes straight on.
    void Show(std::function<void()> nextCheckpointAction);
    // A card's gift has been taken.
    void UpdateBuySuccess(AbilityGift& card);
    // Hides the screen, runs the next-checkpoint action (once per Show) and makes the screen
    // opaque again.
    void NextCheckpoint();
    // The level is left or set up again: the screen hides, opaque, and nothing it holds goes on,
    // neither the next-checkpoint action nor the gifts still waiting for the station.
    void Cancel();

    // From the start of the station's upgrade animation until NextCheckpoint.
    bool IsUpgrading() const { return isUpgrading_; }
    // Shown and not waiting for the upgrade animation.
    bool TakesTaps() const;

private:
    void OnNextClicked();
    // Transparent, covering what is under it, deaf to taps; the station applies the gifts.
    void StartUpgrade();
    void SetTransparent(bool transparent);

    bool isUpgrading_ = false;
};

}  // namespace rg
