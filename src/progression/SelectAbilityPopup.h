#pragma once
// The ability choice screen, a slot machine of three reels: opened at a level's start and for
// each level-up at a wave's end. Show sets the title and the count of choices still to come, has
// the ability system build the offer and load the reels, and the reels spin after a short delay
// (at once for the second and later choices of a chain, when the screen is still open). The
// player takes an ability with the button of a reel that has stopped; the ability system then
// moves the game on and closes the screen when the chain is over.
//
//   popup.Show(true, 0);          // a level's start: "选择开始能力"
//   popup.Show(false, 2, 0);      // a level-up with two more to follow, spinning at once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/ui/Text.h"

#include <string>

namespace rg {

class SelectAbilityPopup : public platform::Component {
public:
    // Keys of the string table.
    static constexpr const char* kStartTitle = "reels.title_start";
    // Filled with the train's level.
    static constexpr const char* kLevelTitle = "reels.title_level";
    // Filled with the count of choices still to come.
    static constexpr const char* kRemaining = "reels.remaining";

    // Designer data.
    platform::Ref<platform::Text> title;
    platform::Ref<platform::Text> abilityRemainingText;
    platform::Ref<platform::GameObject> selectAbilityTextObj;  // the hint, level-ups only
    float delayScroll = 0.4f;                                  // seconds from opening to the spin
    // Optional: the machine, popped in when the screen opens.
    platform::Ref<platform::Transform> machine;

    bool isShowed = false;

    // Opens the screen; the reels spin after delayScroll.
    void Show(bool isStartSelect, int levelTrainIncreased);
    // Opens the screen; the reels spin after delayScrollTime when it is already open, otherwise
    // after delayScroll.
    void Show(bool isStartSelect, int levelTrainIncreased, float delayScrollTime);
    // Lets the ride go on and hides the screen.
    void Close();

    // "你到达关卡3 " for train level 3, in Chinese.
    static std::string LevelTitle(int trainLevel);

private:
    void Open(bool isStartSelect, int levelTrainIncreased, float delay);
    void PopIn();
};

}  // namespace rg
