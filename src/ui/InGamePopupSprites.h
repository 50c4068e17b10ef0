#pragma once
// The flat sprites of the in-level screen, the pause screen and the countdown: the round HUD
// button, the counters' pill, the progress rail with its sleepers, the checkpoint marker, the
// finish flag, the little locomotive that rides the rail, the exit door, and the countdown's
// badge with its burst. Register() adds them to the SpriteLibrary once; the builders call it.

namespace rg {

struct InGamePopupSprites {
    static constexpr const char* RoundButton = "HudRoundButton";
    static constexpr const char* CounterPill = "HudCounterPill";
    static constexpr const char* Rail = "HudRail";
    static constexpr const char* Marker = "HudMarker";
    static constexpr const char* FinishFlag = "HudFinishFlag";
    static constexpr const char* TrainIcon = "HudTrainIcon";
    static constexpr const char* ExitDoor = "PauseExitDoor";
    static constexpr const char* CountdownBadge = "CountdownBadge";
    static constexpr const char* CountdownBurst = "CountdownBurst";

    static void Register();
};

}  // namespace rg
