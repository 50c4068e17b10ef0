#pragma once
// The key names of the player's saved whole numbers in the key-value store.

namespace rg {

struct SaveKeyName {
    static constexpr const char* CurrentLevel = "CurrentLevel";
    static constexpr const char* CurrentTrainIndex = "CurrentTrainIndex";
    static constexpr const char* CurrentGunIndex = "CurrentGunIndex";
    static constexpr const char* CurrentCoin = "CurrentCoin";
    static constexpr const char* CurrentEgg = "CurrentEgg";
    static constexpr const char* FirstOpened = "FirstOpened";
    static constexpr const char* TutorialShowed = "TutorialShowed";
    static constexpr const char* FreeMoreRewardTutorial = "FreeMoreRewardTutorial";
};

}  // namespace rg
