/*
 * Times the requested clip on the voice clock; no clip counts as zero seconds.
 */
#include "platform/audio/SilentAudioBackend.h"

namespace rg::platform {

void SilentAudioBackend::Play(int voice, const VoicePlay& play) {
    clock_.Start(voice, play.clip ? play.clip->LengthSeconds() : 0.0, play.pitch, play.loop);
}

}  // namespace rg::platform
