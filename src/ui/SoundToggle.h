#pragma once
// One on/off switch of the settings panel, for music, sound effects or vibration. It shows the
// saved setting (default on) whenever it is enabled: the handle at onOffTrans[v] and the
// background sprite onOffSprite[v], index 0 off and 1 on. A click plays Tap first, then flips the
// setting and hands it to the sound manager, which applies and saves it; so turning effects on
// is silent and turning them off still clicks.
//
// While the M key has the game muted, the music and effects switches read off (no sound is
// what the player hears) and the saved settings stay as they were; a click on one of them then
// lifts that mute instead of flipping the setting.

#include "audio/SoundToggleType.h"

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

#include <array>

namespace rg {

class SoundToggle : public platform::Component {
public:
    // Designer data.
    platform::Ref<platform::Image> bg;
    std::array<platform::Ref<platform::Transform>, 2> onOffTrans;
    platform::Ref<platform::Transform> handleObj;
    std::array<platform::SpriteRef, 2> onOffSprite;
    SoundToggleType soundToggleType = SoundToggleType::BgMusicValue;
    platform::Ref<platform::Button> myButton;

    // The saved setting as an index: 0 off, 1 on (default 1).
    int SavedValue() const;
    void OnClick();

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    // Music and effects are silenced by the M key's master mute; vibration is not.
    bool MutedByKey() const;
    void ShowCurrent();
    void Show(int value);

    bool shownMuted_ = false;
};

}  // namespace rg
