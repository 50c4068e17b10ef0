#pragma once
// Builds the layers that sit above every screen, in the game's flat style, for the scene
// assembly and the tests: the dialog (a dim backdrop that keeps touches from the screens below,
// a rounded panel with the title and the message, rounded buttons with labels), the touch
// barrier (full screen, invisible, swallows every touch) and the loading banner (a small pill
// with a spinner, a label and its close button). Each builder adds its layer as the last child
// of `canvas`, stretched over it, switched off; build them after the screens they cover.
// BuildScreenOverlays makes all three in their order: dialog, barrier over it, banner on top
// (its close button must answer while the barrier is up).
//
//   ScreenOverlays overlays = BuildScreenOverlays(scene, canvasObject.transform());
//   overlays.AssignTo(uiManager);

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"

namespace rg {

class Popup;
class UiManager;

struct LoadingBanner {
    platform::GameObject& panel;
    platform::Button& closeButton;
};

struct ScreenOverlays {
    Popup& popup;
    platform::GameObject& barrier;
    LoadingBanner loadingBanner;

    // Sets the manager's confirmPopup, barrier and loadingPanel.
    void AssignTo(UiManager& manager) const;
};

// The dialog with every reference of its Popup set; both buttons start without handlers.
Popup& BuildPopup(platform::Scene& scene, platform::Transform& canvas);
platform::GameObject& BuildBarrier(platform::Scene& scene, platform::Transform& canvas);
// The close button plays Tap; whoever owns the banner adds what it does.
LoadingBanner BuildLoadingBanner(platform::Scene& scene, platform::Transform& canvas);
ScreenOverlays BuildScreenOverlays(platform::Scene& scene, platform::Transform& canvas);

}  // namespace rg
