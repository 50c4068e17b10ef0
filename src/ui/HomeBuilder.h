#pragma once
// Builds the home screen and the settings panel in the game's flat style, for the scene assembly
// and the tests. The home screen lies over the world (the train at its station shows behind):
// soft shades at the top and bottom, the title on a ribbon, the level label, the settings button
// in the top right corner, the big play button and the two shop buttons. The settings panel is
// modal (a dim backdrop takes the touches around it): the music, sound and vibration switches, the
// language button and a close button in its corner, the panel's own way to close. Both are added as the last child of
// `canvas`, stretched over it and switched off. Build the home screen, then the settings panel
// over it, then the loading screen and the overlays.
//
//   Home& home = BuildHome(scene, canvas);
//   SettingsPanel settings = BuildSettingsPanel(scene, canvas);
//   uiManager.homePage = &home;
//   uiManager.settingPopup = &settings.panel;

#include "ui/Home.h"
#include "ui/LanguageSwitch.h"
#include "ui/SoundToggle.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"

namespace rg {

struct SettingsPanel {
    platform::GameObject& panel;
    SoundToggle& music;
    SoundToggle& soundFx;
    SoundToggle& vibrate;
    LanguageSwitch& language;
    // Plays Tap and hides the panel.
    platform::Button& closeButton;
};

Home& BuildHome(platform::Scene& scene, platform::Transform& canvas);
SettingsPanel BuildSettingsPanel(platform::Scene& scene, platform::Transform& canvas);

}  // namespace rg
