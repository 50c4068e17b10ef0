#pragma once
// The ids under which tweens and timed sequences are registered, so that a group can be paused,
// resumed or killed together (`scene.tweens().Pause(TweenID::ExpMoveBackX)`).

namespace rg {

struct TweenID {
    static constexpr const char* BgMusicVolume = "BgMusicVolume";
    static constexpr const char* ExpMoveToTrain = "ExpMoveToTrain";
    static constexpr const char* TrainMoveToCheckpoint = "TrainMoveToCheckpoint";
    static constexpr const char* ExpMoveBackX = "ExpMoveBackX";
    static constexpr const char* ExpMoveBackY = "ExpMoveBackY";
    static constexpr const char* AbilityScrollSpin = "AbilityScrollSpin";
    static constexpr const char* DelayNextWave = "DelayNextWave";
    static constexpr const char* TriangleMoreRewardMove = "TriangleMoreRewardMove";
    static constexpr const char* TrainUIMoveToNextCheckpoint = "TrainUIMoveToNextCheckpoint";
    static constexpr const char* IncreaseEgg = "IncreaseEgg";
    static constexpr const char* RevivalFillTime = "RevivalFillTime";
};

}  // namespace rg
