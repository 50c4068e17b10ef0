/*
 * Drives one settings switch from two inputs: the saved 0 or 1 and the audio system's master mute.
 * ShowCurrent combines them into the value drawn and remembers the mute state it used, so Update
 * redraws when that state changes. A click either lifts the mute or flips the saved value, and
 * Show does the drawing in both cases.
 */
#include "ui/SoundToggle.h"

#include "audio/SoundManager.h"
#include "core/GamePrefs.h"
#include "ui/UiSound.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/RectTransform.h"

namespace rg {

using platform::Log;

int SoundToggle::SavedValue() const {
    const std::string_view key = SoundToggleKey(soundToggleType);
    const int saved = GamePrefs::GetInt(key, kSoundToggleDefault);
    // Show uses the result as an index into two-entry arrays, so a saved 2 must not get through;
    // it is read as 1.
    if (saved != 0 && saved != 1) {
        Log::Warningf("SoundToggle on '{}': saved {} is {}, neither 0 nor 1; shown as on", gameObject().Name(), key,
                      saved);
        return 1;
    }
    return saved;
}

bool SoundToggle::MutedByKey() const {
    // Vibration never reads as muted, so its click flips the setting even while the game is
    // silenced.
    if (soundToggleType == SoundToggleType::VibrateValue) return false;
    const platform::AudioSystem* audio = platform::AudioSystem::Of(scene());
    return audio && audio->MasterMute();
}

void SoundToggle::ShowCurrent() {
    shownMuted_ = MutedByKey();
    Show(shownMuted_ ? 0 : SavedValue());
}

void SoundToggle::OnEnable() { ShowCurrent(); }

// M may be pressed while the panel is open.
void SoundToggle::Update() {
    if (MutedByKey() != shownMuted_) ShowCurrent();
}

void SoundToggle::Start() {
    platform::Button* button = myButton.Get();
    if (!button) {
        Log::Errorf("SoundToggle on '{}': myButton is not set; the switch cannot be clicked", gameObject().Name());
        return;
    }
    platform::Ref<SoundToggle> self(this);
    button->onClick.AddListener([self] {
        if (SoundToggle* toggle = self.Get()) toggle->OnClick();
    });
}

void SoundToggle::OnClick() {
    UiSound::PlayTap();
    // MutedByKey is true only when an audio system exists, so the unchecked pointer below is not
    // null.
    if (MutedByKey()) {
        platform::AudioSystem::Of(scene())->SetMasterMute(false);
        ShowCurrent();
        return;
    }
    const int value = SavedValue() == 0 ? 1 : 0;
    Show(value);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->SetToggle(soundToggleType, value);
    } else {
        // No manager to apply it: the choice is still kept for the next start.
        GamePrefs::SetInt(SoundToggleKey(soundToggleType), value);
    }
}

// `value` must be 0 or 1. The handle is placed by screen position, so it need not share a parent
// with the spots.
void SoundToggle::Show(int value) {
    const auto index = static_cast<std::size_t>(value);
    platform::Transform* handle = handleObj.Get();
    platform::Transform* spot = onOffTrans[index].Get();
    if (handle && spot) {
        platform::RectTransform::Of(handle->gameObject())
            .SetScreenPosition(platform::RectTransform::Of(spot->gameObject()).ScreenPosition());
    } else {
        Log::Errorf("SoundToggle on '{}': {} is not set", gameObject().Name(),
                    handle ? (index == 0 ? "onOffTrans[0]" : "onOffTrans[1]") : "handleObj");
    }
    if (platform::Image* image = bg.Get()) {
        if (onOffSprite[index]) image->SetSprite(onOffSprite[index]);
    } else {
        Log::Errorf("SoundToggle on '{}': bg is not set", gameObject().Name());
    }
}

}  // namespace rg
