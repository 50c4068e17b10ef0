#pragma once
// The sounds the screens play, always without vibration: every button press plays Tap, and the
// revival offer announces itself. Quiet when the scene has no sound manager.

#include "audio/SingleSoundFx.h"

namespace rg {

struct UiSound {
    static void Play(SingleSoundFx fx);
    static void PlayTap() { Play(SingleSoundFx::Tap); }
};

}  // namespace rg
