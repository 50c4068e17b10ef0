/*
 * Turns key presses into a mute toggle and screenshot files. The constructor registers a listener
 * that passes input events to OnKey, which acts on the audio system or the render backend; the
 * destructor takes the listener away again.
 */
#include "app/AppKeys.h"

#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderBackend.h"

#include <fmt/format.h>

#include <ctime>
#include <filesystem>

namespace rg::app {

using namespace rg::platform;

AppKeys::AppKeys(InputSystem& input, AudioSystem& audio, RenderBackend& backend, std::string dataDir)
    : input_(input), audio_(audio), backend_(backend), dataDir_(std::move(dataDir)) {
    listener_ = input_.AddKeyListener([this](const KeyEvent& key) { OnKey(key); });
}

// The listener captures this, so it must go before the object does; the input system has to
// outlive AppKeys.
AppKeys::~AppKeys() { input_.RemoveKeyListener(listener_); }

void AppKeys::OnKey(const KeyEvent& key) {
    // A release would otherwise switch the mute straight back.
    if (!key.down) return;
    switch (key.key) {
        case Key::M:
            audio_.SetMasterMute(!audio_.MasterMute());
            Log::Infof("Sound {}", audio_.MasterMute() ? "muted" : "on");
            break;
        case Key::F12: {
            const std::string path = NextScreenshotPath();
            if (backend_.SaveScreenshot(path)) fmt::print("railguard: screenshot saved to '{}'\n", path);
            break;
        }
        case Key::Escape:
            // Will tap the visible pause button (or continue on the pause screen) once it exists.
            break;
        default: break;
    }
}

std::string AppKeys::NextScreenshotPath() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string path = fmt::format("{}/screenshot-{}.png", dataDir_, stamp);
    // The stamp counts whole seconds, so a second shot within one gets -2 and a third -3.
    for (int n = 2; std::filesystem::exists(path); ++n) {
        path = fmt::format("{}/screenshot-{}-{}.png", dataDir_, stamp, n);
    }
    return path;
}

}  // namespace rg::app
