// Full screen on a bare X server (Xvfb, no window manager): the X window itself must cover the
// screen and come back to its size, and SDL's idea of the size must follow it; else the game
// draws for one size into a window of another (a black window with a strip of the scene). The
// test runs itself again under xvfb-run, so it needs no display; skipped without xvfb-run.

#include "platform/window/Window.h"

// Before Xlib, whose macros (None, Bool) would clash with its names.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace rg::platform {
namespace {

constexpr const char* kInsideXvfb = "RG_TEST_INSIDE_XVFB";

struct Size {
    int width = 0, height = 0;
};

// What the X server says about the window, whatever SDL believes.
Size XSize(Window& window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(&window.Handle(), &info) || info.subsystem != SDL_SYSWM_X11) return {};
    XWindowAttributes attributes{};
    XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes);
    return {attributes.width, attributes.height};
}

Size SdlSize(Window& window) {
    Size size;
    SDL_GetWindowSizeInPixels(&window.Handle(), &size.width, &size.height);
    return size;
}

// Lets the X server and SDL's event handling settle.
void Settle() {
    for (int i = 0; i < 20; ++i) {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_Delay(10);
    }
}

TEST(WindowBareX, FullScreenCoversTheScreenAndComesBackWithoutAWindowManager) {
    if (!std::getenv(kInsideXvfb)) {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "xvfb-run is not installed (make test installs xvfb and xauth)";
        }
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        const std::string command = fmt::format(
            "xvfb-run -a -s '-screen 0 1080x1920x24' env {}=1 ASAN_OPTIONS=detect_leaks=0 '{}' "
            "--gtest_filter=WindowBareX.* 2>&1",
            kInsideXvfb, self);
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    auto opened = Window::Open({.width = 540, .height = 960});
    ASSERT_TRUE(opened.window) << opened.error;
    Window& window = *opened.window;
    Settle();
    ASSERT_FALSE(window.HasWindowManager()) << "Xvfb runs no window manager";

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        window.ToggleFullscreen();
        Settle();
        EXPECT_TRUE(window.Fullscreen());
        EXPECT_EQ(XSize(window).width, 1080);
        EXPECT_EQ(XSize(window).height, 1920);
        EXPECT_EQ(SdlSize(window).width, 1080);
        EXPECT_EQ(SdlSize(window).height, 1920);

        window.ToggleFullscreen();
        Settle();
        EXPECT_FALSE(window.Fullscreen());
        EXPECT_EQ(XSize(window).width, 540);
        EXPECT_EQ(XSize(window).height, 960);
        EXPECT_EQ(SdlSize(window).width, 540);
        EXPECT_EQ(SdlSize(window).height, 960);
    }
}

}  // namespace
}  // namespace rg::platform
