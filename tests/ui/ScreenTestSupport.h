#pragma once
// A UI scene for the screen tests: the platform's test canvas with a finger, plus helpers that
// tap a widget where it is drawn, find a dialog's button by the label it shows, and give the
// scene a sound manager whose plays show in the log as "Play sound <effect>".

#include "platform/UiTestSupport.h"

#include "audio/SoundManager.h"
#include "ui/Popup.h"

#include "platform/audio/AudioClip.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>
#include <string_view>
#include <utility>

namespace rg::testing {

using platform::testing::UiScene;

// The centre of the object's rectangle on the logical screen.
inline platform::Vector2 CenterOf(platform::GameObject& object) {
    return platform::RectTransform::Of(object).ScreenRect().Center();
}

inline void TapOn(UiScene& ui, const platform::Component& widget) { ui.Tap(CenterOf(widget.gameObject())); }

// The shown button of `popup` whose label reads `label`, or null.
inline platform::Button* ButtonLabelled(const Popup& popup, std::string_view label) {
    for (platform::Button* button : popup.gameObject().GetComponentsInChildren<platform::Button>()) {
        const platform::Text* text = button->gameObject().GetComponentInChildren<platform::Text>();
        if (text && text->text == label) return button;
    }
    return nullptr;
}

// A short clip for every effect, each clip named after its effect.
inline SoundData BlipSoundData() {
    SoundData data;
    platform::SynthParams blip;
    blip.length = 0.05f;
    for (int i = 0; i < kSingleSoundFxCount; ++i) {
        const auto fx = static_cast<SingleSoundFx>(i);
        SingleSound record;
        record.type = fx;
        record.clip = platform::AudioClip::Synthesize(std::string(SingleSoundFxName(fx)), blip);
        data.singleSounds.push_back(std::move(record));
    }
    return data;
}

// A sound manager with BlipSoundData.
inline SoundManager& MakeSoundManager(platform::Scene& scene) {
    return SoundManager::Create(scene, BlipSoundData());
}

}  // namespace rg::testing
