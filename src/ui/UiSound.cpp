/*
 * Passes a screen's sound request on to the sound manager.
 */
#include "ui/UiSound.h"

#include "audio/SoundManager.h"

namespace rg {

void UiSound::Play(SingleSoundFx fx) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySingleSoundFx(fx, false);
}

}  // namespace rg
