#pragma once
// The flat sprites of the home screen and the settings panel: the button icons (gear, gun,
// paint roller, music note, speaker, vibrating phone), the switch's two tracks and its knob, and
// the title ribbon. Register() adds them to the SpriteLibrary once; the builders call it.

namespace rg {

struct HomeSprites {
    static constexpr const char* Gear = "HomeGear";
    static constexpr const char* Gun = "HomeGun";
    static constexpr const char* Skin = "HomeSkin";
    static constexpr const char* Music = "HomeMusic";
    static constexpr const char* Sound = "HomeSound";
    static constexpr const char* Vibrate = "HomeVibrate";
    static constexpr const char* SwitchOff = "SwitchTrackOff";
    static constexpr const char* SwitchOn = "SwitchTrackOn";
    static constexpr const char* SwitchKnob = "SwitchKnob";
    static constexpr const char* Ribbon = "TitleRibbon";
    static constexpr const char* Scrim = "HomeScrim";

    static void Register();
};

}  // namespace rg
