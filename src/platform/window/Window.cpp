/*
 * Owns the SDL subsystems and the one window, and switches that window between windowed and full
 * screen by one of two routes. Open sets the hints, starts SDL, creates the window and then asks
 * for full screen at once or leaves it pending. SetFullscreen uses SDL's desktop mode when a
 * window manager is present, and otherwise resizes the window itself. The saved placement in
 * bareWindowed_ doubles as the mark that the second route is active.
 */
#include "platform/window/Window.h"

#include "platform/Log.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <fmt/format.h>

#include <algorithm>

namespace rg::platform {
namespace {

// Used for both starting and stopping: SDL counts references per subsystem, so the two masks must
// match.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;

}  // namespace

void Window::DestroyWindow::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }

Window::Window(PassKey) {}

Window::~Window() {
    // Members are destroyed after this body, so the window is released by hand while the video
    // subsystem is still running.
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
    // By default SDL asks an X11 compositor to step aside for its windows; "0" turns that request
    // off.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, "Railguard");

    auto window = std::make_unique<Window>(PassKey{});
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        out.error = fmt::format("cannot start SDL video: {}", SDL_GetError());
        return out;
    }
    // Set as soon as SDL has started, so a failure below still stops the subsystems when the
    // half-built Window is destroyed on return.
    window->sdlStarted_ = true;
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* handle = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (!handle) {
        out.error = fmt::format("cannot open a {}x{} window: {}", settings.width, settings.height,
                                SDL_GetError());
        return out;
    }
    window->window_.reset(handle);
    // Keeps the 9:16 shape of the default size: 90 / 160 and 540 / 960 are both 0.5625.
    SDL_SetWindowMinimumSize(handle, 90, 160);
    // With a manager the request goes now; a bare X server moves a window only once it has
    // been mapped, so then it waits for the first pump of events.
    if (settings.fullscreen) {
        if (window->HasWindowManager()) {
            window->SetFullscreen(true);
        } else {
            window->pendingFullscreen_ = true;
        }
    }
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
    // SDL's flags know nothing of the borderless route, so the saved placement has to be checked
    // too.
    return bareWindowed_ || (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
    if (fullscreen == Fullscreen()) return;
    // Leaving follows the route used to enter: a saved placement means the window was resized by
    // hand, even if a window manager has started since.
    if (bareWindowed_ || (fullscreen && !HasWindowManager())) {
        SetBareFullscreen(fullscreen);
        return;
    }
    // A failed switch is only logged, so Open still returns a usable window, in windowed mode.
    if (SDL_SetWindowFullscreen(window_.get(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warningf("Cannot switch full screen {}: {}", fullscreen ? "on" : "off", SDL_GetError());
    }
}

void Window::ApplyPendingFullscreen() {
    if (!pendingFullscreen_) return;
    pendingFullscreen_ = false;
    SetFullscreen(true);
}

void Window::SetBareFullscreen(bool fullscreen) {
    SDL_Window* handle = window_.get();
    if (fullscreen) {
        SDL_Rect bounds{};
        // The display index is negative on error, which falls back to display 0. If the bounds
        // can't be read, nothing has been changed yet and Fullscreen() stays false.
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(handle)), &bounds) != 0) {
            Log::Warningf("Cannot switch full screen on: {}", SDL_GetError());
            return;
        }
        // Position and size are saved before the border goes and the window moves, since they
        // can't be read back afterwards.
        Placement windowed;
        SDL_GetWindowPosition(handle, &windowed.x, &windowed.y);
        SDL_GetWindowSize(handle, &windowed.width, &windowed.height);
        bareWindowed_ = windowed;
        SDL_SetWindowBordered(handle, SDL_FALSE);
        SDL_SetWindowPosition(handle, bounds.x, bounds.y);
        SDL_SetWindowSize(handle, bounds.w, bounds.h);
        Log::Infof("Full screen {}x{} without a window manager", bounds.w, bounds.h);
    } else {
        // Dereferenced without a check: SetFullscreen passes false here only while a placement is
        // saved.
        const Placement windowed = *bareWindowed_;
        bareWindowed_.reset();
        SDL_SetWindowBordered(handle, SDL_TRUE);
        SDL_SetWindowSize(handle, windowed.width, windowed.height);
        SDL_SetWindowPosition(handle, windowed.x, windowed.y);
    }
    SDL_RaiseWindow(handle);
}

bool Window::HasWindowManager() const {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before the query and fails the call otherwise.
    SDL_VERSION(&info.version);
    // When the query fails or the driver is not X11, the answer is yes, which leaves full screen
    // to SDL.
    if (!SDL_GetWindowWMInfo(window_.get(), &info) || info.subsystem != SDL_SYSWM_X11) return true;
    // A running manager of the freedesktop kind names its check window on the root window.
    Display* display = info.info.x11.display;
    // True means look up only: if no client has ever created this atom, no manager can have set
    // the property.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &after, &value);
    // Reading a property that isn't there still returns Success, with type None, so type and count
    // must be checked as well.
    const bool found = status == Success && type == XA_WINDOW && count == 1;
    if (value) XFree(value);
    return found;
#else
    return true;
#endif
}

}  // namespace rg::platform
