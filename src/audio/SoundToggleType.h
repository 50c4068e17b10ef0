#pragma once
// The player's three sound settings. Each value's name is also the key its setting is saved
// under, as a whole number: 1 on (the default), 0 off.

#include <string_view>

namespace rg {

enum class SoundToggleType : int {
    BgMusicValue = 0,
    SoundFxValue = 1,
    VibrateValue = 2,
};

inline constexpr int kSoundToggleDefault = 1;

// The saved key ("BgMusicValue" ...); empty for a value outside the enumeration.
constexpr std::string_view SoundToggleKey(SoundToggleType type) {
    switch (type) {
        case SoundToggleType::BgMusicValue: return "BgMusicValue";
        case SoundToggleType::SoundFxValue: return "SoundFxValue";
        case SoundToggleType::VibrateValue: return "VibrateValue";
    }
    return {};
}

}  // namespace rg
