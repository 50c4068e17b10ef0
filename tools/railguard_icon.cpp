// railguard-icon: draws the game's icon with the game's own sprites (the locomotive of the
// progress rail, the coin) on its sky, hills and rails, and writes it as a square PNG with
// rounded, transparent corners. The build runs it; it needs no display.
//   railguard-icon railguard.png [--size 256]

#include "ui/InGamePopupSprites.h"

#include "platform/render/DrawList.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/Screen.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiPainter.h"
#include "platform/window/Window.h"

#include <CLI/CLI.hpp>
#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace rg::platform;

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

// The picture fills the middle square of the logical screen.
constexpr float kSide = Screen::kWidth;
constexpr float kTop = (Screen::kHeight - kSide) / 2;
// Corner radius as a share of the side.
constexpr float kCorner = 0.2f;

void Paint(UiPainter& p) {
    const Rect all{0, 0, kSide, kSide};
    p.FillRect(all, Color::Hex(0x8ECAE6));
    p.FillRect({0, kSide * 0.55f, kSide, kSide * 0.45f}, Color::Hex(0xA8DADC));
    p.FillEllipse({kSide * 0.2f, kSide * 0.34f}, {kSide * 0.5f, kSide * 0.2f}, Color::Hex(0x74C69D));
    p.FillEllipse({kSide * 0.85f, kSide * 0.3f}, {kSide * 0.55f, kSide * 0.22f}, Color::Hex(0x52B788));
    p.FillRect({0, 0, kSide, kSide * 0.3f}, Color::Hex(0x40916C));
    // The rails under the wheels: sleepers, then two steel lines seen from the side.
    for (float x = kSide * 0.02f; x < kSide; x += kSide * 0.11f) {
        p.FillRect({x, kSide * 0.2f, kSide * 0.06f, kSide * 0.05f}, Color::Hex(0x6B4F3A));
    }
    p.FillRect({0, kSide * 0.245f, kSide, kSide * 0.02f}, SpriteLibrary::Palette::Ink);
    if (SpriteRef coin = SpriteLibrary::Find("Coin")) coin->draw(p, {kSide * 0.66f, kSide * 0.68f, kSide * 0.24f, kSide * 0.24f});
    if (SpriteRef train = SpriteLibrary::Find(rg::InGamePopupSprites::TrainIcon)) {
        train->draw(p, {kSide * 0.08f, kSide * 0.2f, kSide * 0.84f, kSide * 0.56f});
    }
}

// How much of the pixel at (x, y) lies inside the rounded square of `size`.
float Coverage(int x, int y, int size) {
    const float radius = kCorner * static_cast<float>(size);
    const float half = static_cast<float>(size) / 2;
    const float px = std::abs(static_cast<float>(x) + 0.5f - half), py = std::abs(static_cast<float>(y) + 0.5f - half);
    const float dx = std::max(px - (half - radius), 0.0f), dy = std::max(py - (half - radius), 0.0f);
    const float outside = std::hypot(dx, dy) - radius;
    return std::clamp(0.5f - outside, 0.0f, 1.0f);
}

int Fail(const std::string& what) {
    fmt::print(stderr, "railguard-icon: {}\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Draws Railguard's icon into a PNG.", "railguard-icon"};
    std::string output;
    int size = 256;
    cli.add_option("PNG", output, "The PNG to write")->required();
    cli.add_option("--size", size, "Width and height in pixels")->check(CLI::Range(16, 1024));
    CLI11_PARSE(cli, argc, argv);

    // Drawn off screen, so the build needs no display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    auto opened = Window::Open({.width = static_cast<int>(Screen::kWidth), .height = static_cast<int>(Screen::kHeight)});
    if (!opened.window) return Fail(opened.error);
    auto created = SdlRenderBackend::Create(opened.window->Handle());
    if (!created.backend) return Fail(created.error);
    rg::InGamePopupSprites::Register();

    DrawList list;
    UiPainter painter(list, created.backend->Metrics(), Affine2D{{0, kTop + kSide}, {1, 0}, {0, -1}});
    Paint(painter);
    created.backend->Render(list, Color::Hex(0));
    const std::string frame = fmt::format("{}.frame-{}.png", output, ::getpid());
    if (!created.backend->SaveScreenshot(frame)) return Fail("cannot read the drawn picture back (see the log)");
    Surface shot(IMG_Load(frame.c_str()));
    std::filesystem::remove(frame);
    if (!shot) return Fail(fmt::format("cannot read '{}': {}", frame, IMG_GetError()));

    Surface picture(SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_RGBA32, 0));
    Surface icon(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32));
    if (!picture || !icon) return Fail(SDL_GetError());
    const SDL_Rect square{0, static_cast<int>(kTop), static_cast<int>(kSide), static_cast<int>(kSide)};
    if (SDL_SoftStretchLinear(picture.get(), &square, icon.get(), nullptr) != 0) return Fail(SDL_GetError());
    for (int y = 0; y < size; ++y) {
        auto* row = static_cast<Uint8*>(icon->pixels) + y * icon->pitch;
        for (int x = 0; x < size; ++x) row[x * 4 + 3] = static_cast<Uint8>(std::lround(255 * Coverage(x, y, size)));
    }
    if (IMG_SavePNG(icon.get(), output.c_str()) != 0) {
        return Fail(fmt::format("cannot write '{}': {}", output, IMG_GetError()));
    }
    return 0;
}
