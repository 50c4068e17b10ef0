/*
 * Open sets the hints, creates the Window object and only then starts SDL, so on an early return
 * the destructor undoes just the steps that were reached. The other methods pass the owned handle
 * to SDL and read its current state on each call, so nothing here can go stale after a resize or a
 * full screen switch.
 */
#include "platform/window/Window.h"

#include "platform/Log.h"

#include <SDL.h>
#include <fmt/format.h>

namespace rg::platform {
namespace {

// The start and the quit share this one mask, which keeps SDL's count of users per subsystem
// balanced.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;

}  // namespace

void Window::DestroyWindow::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }

Window::Window(PassKey) {}

Window::~Window() {
    // The window must go while the video subsystem still runs. Left to the member's own
    // destruction, it would be destroyed after the quit below.
    window_.reset();
    if (sdlStarted_) SDL_QuitSubSystem(kSubsystems);
}

Window::OpenResult Window::Open(const WindowSettings& settings) {
    OpenResult out;
    // The mouse becomes a finger and a finger never becomes a mouse: one input path for both.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // SIGINT and SIGTERM belong to QuitSignals, which flushes the saved values on the way out.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, "Railguard");

    auto window = std::make_unique<Window>(PassKey{});
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        out.error = fmt::format("cannot start SDL video: {}", SDL_GetError());
        return out;
    }
    // Set only after a successful start, so a failed one is not followed by a quit.
    window->sdlStarted_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* handle = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (!handle) {
        // The text is built before the return, because the destructor that runs then makes further
        // SDL calls that could replace the error.
        out.error = fmt::format("cannot open a {}x{} window: {}", settings.width, settings.height,
                                SDL_GetError());
        return out;
    }
    window->window_.reset(handle);
    // 90 x 160 is a sixth of the default 540 x 960, so the smallest window has the same 9:16
    // shape.
    SDL_SetWindowMinimumSize(handle, 90, 160);
    Log::Infof("Window {}x{} on the '{}' video driver", settings.width, settings.height,
               SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?");
    out.window = std::move(window);
    return out;
}

std::uint32_t Window::Id() const { return SDL_GetWindowID(window_.get()); }

Vector2 Window::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

std::string Window::VideoDriver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

bool Window::Fullscreen() const {
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
    // A failure is only logged. Fullscreen() asks SDL, so it still gives the real state and the
    // next toggle tries the same switch again.
    if (SDL_SetWindowFullscreen(window_.get(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warningf("Cannot switch full screen {}: {}", fullscreen ? "on" : "off", SDL_GetError());
    }
}

}  // namespace rg::platform
