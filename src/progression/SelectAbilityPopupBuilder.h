#pragma once
// Builds the ability choice screen, a slot machine, for the scene assembly and the tests: a dim
// backdrop that keeps touches from the screens below, the cabinet with chasing bulbs, the
// marquee with the title, the remaining count, three reels (a framed window with the rolling
// strip behind glass, a payline mark on each side, the running name plate, a bright select
// button that glows while armed) and the hint. The screen is added as the last child of
// `canvas`, stretched over it and switched off. The whole column takes the tap, not only its
// button; the reels cannot be dragged.
//
//   SelectAbilityScreen screen = BuildSelectAbilityPopup(scene, canvas, tuning);
//   screen.AssignTo(uiManager, abilitesSystem);   // selectAbilityPopup and the three scrollers

#include "progression/AbilitesSystem.h"
#include "progression/AbilityController.h"
#include "progression/SelectAbilityPopup.h"

#include "platform/Scene.h"
#include "platform/Transform.h"

#include <array>

namespace rg {

class UiManager;

// Designer values of the screen; the defaults are the game's.
struct SelectAbilityTuning {
    struct Reel {
        float height = 300;          // cell size, also the window's height
        float offsetPosition = -90;  // the spin ends this far before the last cell; the snap settles it
        float speedSpin = 5000;      // scroll units per second
        int loopCount = 4;
    };
    float delayScroll = 0.4f;
    // Left to right: each reel turns at its own speed, so they roll out of step, and the right
    // ones loop more, so they stop one after another.
    std::array<Reel, AbilitesSystem::kColumnCount> reels{Reel{300, -90, 5600, 4}, Reel{300, -90, 5000, 5},
                                                         Reel{300, -90, 4500, 6}};
    float snapTweenTime = 0.3f;  // the settle onto the last cell after the spin
};

struct SelectAbilityScreen {
    SelectAbilityPopup& popup;
    std::array<AbilityController*, AbilitesSystem::kColumnCount> columns;

    // Sets UiManager.selectAbilityPopup and AbilitesSystem.scrollers.
    void AssignTo(UiManager& ui, AbilitesSystem& abilities) const;
};

SelectAbilityScreen BuildSelectAbilityPopup(platform::Scene& scene, platform::Transform& canvas,
                                            const SelectAbilityTuning& tuning = {});

}  // namespace rg
