#pragma once
// The release switch of the main scene: when the scene loads it sets the target frame rate to
// 120, keeps input to one finger, and leaves the log on stderr only for a test game (railguard
// --verbose). The log file is written either way; the switch owns only the stderr copy, which it
// takes away again when it is destroyed.

#include "platform/Component.h"

#include <memory>

namespace rg::platform {
class LogSink;
}

namespace rg::app {

class SwitchAabTest : public platform::Component {
public:
    static constexpr int kTargetFrameRate = 120;

    // Designer data: a test build shows its log on stderr.
    bool isTestGame = false;
    // The engine's input takes one finger; the switch says so for whoever asks.
    bool multiTouchEnabled = false;

    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<platform::LogSink> stderrSink_;
};

}  // namespace rg::app
