#pragma once
// The game's desktop window: starts SDL's video, events and game controller subsystems for its
// lifetime and opens a resizable, HiDPI-aware portrait window (540 x 960 by default) that can
// switch to full screen. Input hints are set before SDL starts: the mouse is reported as a finger
// and real fingers never as a mouse, so the event pump follows one path for both.

#include "platform/Math.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;

namespace rg::platform {

struct WindowSettings {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    std::string title = "Railguard";
};

class Window {
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    struct OpenResult {
        std::unique_ptr<Window> window;
        std::string error;  // one line: what SDL could not do
    };
    static OpenResult Open(const WindowSettings& settings);

    explicit Window(PassKey);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window& Handle() const { return *window_; }
    std::uint32_t Id() const;
    // In window points: the units of mouse and finger positions.
    Vector2 Size() const;
    // In pixels: what the renderer draws into (twice the points on a HiDPI screen).
    Vector2 DrawableSize() const;

    // SDL's name of the video driver in use ("x11", "wayland", "offscreen", ...).
    std::string VideoDriver() const;

    bool Fullscreen() const;
    // Full screen through the window manager; with none (a bare X server) SDL's request would
    // leave the window at its size while drawing for the whole screen, so the window itself is
    // made borderless and screen-sized, and put back as it was on the way out.
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!Fullscreen()); }
    // A full screen asked for at opening that waits for the window to be mapped.
    void ApplyPendingFullscreen();
    // Whether the display has a window manager that handles full-screen requests (always true
    // off X11).
    bool HasWindowManager() const;

private:
    struct DestroyWindow {
        void operator()(SDL_Window* window) const;
    };

    struct Placement {
        int x = 0, y = 0, width = 0, height = 0;
    };
    void SetBareFullscreen(bool fullscreen);

    bool sdlStarted_ = false;
    std::unique_ptr<SDL_Window, DestroyWindow> window_;
    std::optional<Placement> bareWindowed_;
    bool pendingFullscreen_ = false;  // set while full screen without a window manager
};

}  // namespace rg::platform
