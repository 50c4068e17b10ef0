#pragma once
// The keys the application itself answers: M mutes effects and music together without touching
// the saved sound toggles (MuteMark shows it), F12 saves a screenshot into the data folder.
// Escape belongs to the screens (BackKey); F11 and Alt+Enter to the window.

#include <string>

namespace rg::platform {
class AudioSystem;
class InputSystem;
class RenderBackend;
struct KeyEvent;
}  // namespace rg::platform

namespace rg::app {

class AppKeys {
public:
    AppKeys(platform::InputSystem& input, platform::AudioSystem& audio, platform::RenderBackend& backend,
            std::string dataDir);
    ~AppKeys();
    AppKeys(const AppKeys&) = delete;
    AppKeys& operator=(const AppKeys&) = delete;

    // Where F12 writes now: screenshot-<local date and time>.png, numbered when that exists.
    std::string NextScreenshotPath() const;

private:
    void OnKey(const platform::KeyEvent& key);

    platform::InputSystem& input_;
    platform::AudioSystem& audio_;
    platform::RenderBackend& backend_;
    std::string dataDir_;
    int listener_ = 0;
};

}  // namespace rg::app
