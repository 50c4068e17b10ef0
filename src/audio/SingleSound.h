#pragma once
// One sound effect as the designer set it up: its clip and whether it may overlap itself. An
// effect that may not (isCanOverride false) refuses to start again until delayNextPlay seconds
// of game time have passed since its last start, so a volley of hits does not stack into noise.
// The clock is the game time since the app started; it stands still while the time scale is 0.

#include "audio/SingleSoundFx.h"

#include "platform/audio/AudioClip.h"

#include <memory>

namespace rg {

struct SingleSound {
    // The record's effect; a label only, the table is looked up by index.
    SingleSoundFx type = SingleSoundFx::Tap;
    std::shared_ptr<const platform::AudioClip> clip;
    bool isCanOverride = true;
    float delayNextPlay = 0;  // seconds of game time between two starts when !isCanOverride
    // Game time of the last start. Seconds since the app started, kept in double so the gap is
    // still exact after hours of play.
    double lastPlayTime = -5;

    // A start this close to the end of the gap counts as on time; it absorbs the rounding of the
    // clock's sum of frame times (24 frames of 1/120 s are not exactly 0.2 s).
    static constexpr double kGapTolerance = 1e-6;

    bool CanPlay(double now) const {
        return isCanOverride || now - lastPlayTime + kGapTolerance >= delayNextPlay;
    }
    void SetLastPlayTime(double now) {
        if (!isCanOverride) lastPlayTime = now;
    }
};

}  // namespace rg
