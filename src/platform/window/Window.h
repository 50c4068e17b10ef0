#pragma once
// The game's desktop window: starts SDL's video, events and game controller subsystems for its
// lifetime and opens a resizable, HiDPI-aware portrait window (540 x 960 by default) that can
// switch to full screen. Input hints are set before SDL starts: the mouse is reported as a finger
// and real fingers never as a mouse, so the event pump follows one path for both.

#include "platform/Math.h"

#include <cstdint>
#include <memory>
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
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!Fullscreen()); }

private:
    struct DestroyWindow {
        void operator()(SDL_Window* window) const;
    };

    bool sdlStarted_ = false;
    std::unique_ptr<SDL_Window, DestroyWindow> window_;
};

}  // namespace rg::platform
