#pragma once
// The app's single paused state. The window reports focus and minimise changes, code (a
// full-screen ad) raises its own pause, and the scene hears OnApplicationPause exactly once per
// change of the combined state: never two pauses or two resumes in a row, and no resume at
// start-up. The app starts focused, as a window under Xvfb (no window manager) never hears that
// it gained focus. Nothing here touches SDL, so the rules are tested on their own.

#include "platform/SceneSystem.h"

#include <functional>
#include <vector>

namespace rg::platform {

class Scene;

class AppPauseState final : public SceneSystem {
public:
    explicit AppPauseState(Scene& scene);
    ~AppPauseState() override;
    AppPauseState(const AppPauseState&) = delete;
    AppPauseState& operator=(const AppPauseState&) = delete;

    // The pause state serving `scene`, when one was made for it.
    static AppPauseState* Of(const Scene& scene);

    enum class WindowChange { Focus, Minimise };
    void SetFocused(bool focused);
    void SetMinimised(bool minimised);
    // Sees each focus and minimise report as it comes (a replay records them). Empty: none.
    void SetWindowObserver(std::function<void(WindowChange change, bool value)> observer) {
        windowObserver_ = std::move(observer);
    }
    // A pause raised from code; it holds until RequestPause(false), whatever the window does.
    void RequestPause(bool paused);

    bool Paused() const { return paused_; }
    bool Focused() const { return focused_; }
    // Nothing is drawn while minimised (an unfocused window still draws).
    bool Minimised() const { return minimised_; }

    // Runs after the scene heard the change (the app flushes the saved values on a pause).
    void AddListener(std::function<void(bool paused)> listener);

private:
    void Update();

    Scene& scene_;
    std::vector<std::function<void(bool)>> listeners_;
    std::function<void(WindowChange, bool)> windowObserver_;
    bool focused_ = true;
    bool minimised_ = false;
    bool requested_ = false;
    bool paused_ = false;
};

}  // namespace rg::platform
