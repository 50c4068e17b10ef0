// The SDL render backend on SDL's dummy video driver (software rendering, no display needed):
// the letterbox and its black bars, the batching of geometry calls, text drawn where it is
// measured, screenshots, and the font lookup's error.

#include "platform/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/FontLookup.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/window/Window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace rg::platform {
namespace {

// Lets the unique_ptr release each surface with SDL_FreeSurface, which also covers a test that
// leaves early through a failed ASSERT.
struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Picture = std::unique_ptr<SDL_Surface, FreeSurface>;

struct Rgb {
    int r, g, b;
};

// Rows are `pitch` bytes apart, which can be more than width times pixel size, so the offset uses
// the pitch. Only BytesPerPixel bytes are copied into a zeroed value, so a 3-byte pixel never
// reads past its own data. Nothing checks the range: x must be in 0..w-1 and y in 0..h-1.
Rgb PixelAt(SDL_Surface& s, int x, int y) {
    Uint32 value = 0;
    const auto* p = static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * s.format->BytesPerPixel;
    std::memcpy(&value, p, s.format->BytesPerPixel);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(value, s.format, &r, &g, &b);
    return {r, g, b};
}

class WindowRender : public ::testing::Test {
protected:
    void Open(int width, int height) {
        // SDL picks its video driver when video starts, so the hint has to be set before the
        // window is opened.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        auto opened = Window::Open({.width = width, .height = height});
        ASSERT_TRUE(opened.window) << opened.error;
        window = std::move(opened.window);
        // The backend is built on the window's handle, so the window must already be open and has
        // to stay open for as long as the backend is used.
        auto created = SdlRenderBackend::Create(window->Handle());
        ASSERT_TRUE(created.backend) << created.error;
        backend = std::move(created.backend);
    }

    // Renders `list`, writes the screenshot and loads it back.
    Picture Shoot(const DrawList& list, Color clear) {
        backend->Render(list, clear);
        // Unique per test: ctest runs tests side by side.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A parameterised test has slashes in both names, as in "Window/WindowRenderText" and
        // "TextIsDrawnWhereItIsMeasured/LargeLeft". Left in, they would point to folders that do
        // not exist, so they become underscores. The process id in the path keeps two runs of the
        // same test apart.
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        const std::string path = fmt::format("{}/{}-{}.png", ::testing::TempDir(), name, ::getpid());
        // EXPECT is used because an ASSERT cannot leave a function that returns a value. The
        // result can therefore be null, and callers check it before reading pixels.
        EXPECT_TRUE(backend->SaveScreenshot(path));
        Picture picture(IMG_Load(path.c_str()));
        EXPECT_TRUE(picture) << IMG_GetError();
        std::filesystem::remove(path);
        return picture;
    }

    // The leftmost and rightmost columns with bright pixels between rows y0 and y1.
    static std::pair<int, int> InkColumns(SDL_Surface& s, int y0, int y1) {
        // These start values mean "no ink": with no bright pixel found, left stays at the width
        // and right at -1, so left > right. The text test relies on this to prove that a band is
        // empty.
        int left = s.w, right = -1;
        // Rows are clamped to the picture, so callers may pass bands that run past its edges. Row
        // y1 itself is not searched.
        for (int y = std::max(0, y0); y < std::min(s.h, y1); ++y) {
            for (int x = 0; x < s.w; ++x) {
                // Red alone is enough because the text is white on black. Pixels at 128 or below,
                // such as the faint outer edge of a smoothed glyph, do not count as ink.
                if (PixelAt(s, x, y).r > 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return {left, right};
    }

    // Members are destroyed in reverse order, so the backend goes before the window it draws into.
    // Swapping these two lines would break that.
    std::unique_ptr<Window> window;
    std::unique_ptr<SdlRenderBackend> backend;
};

TEST_F(WindowRender, WideWindowShowsTheScreenBetweenBlackBars) {
    Open(1080, 960);  // half scale; 270 px bars left and right
    DrawList list;
    list.FillRect({0, 0, 1080, 960}, Color::Hex(0xFF0000));
    // Drawn past the screen's edge: the bars stay black.
    list.FillRect({-500, 1500, 2080, 100}, Color::Hex(0x00FF00));
    // At half scale the green strip covers rows 750 to 800. Unclipped, it would reach from column
    // 270 - 250 = 20 to 270 + 790 = 1060, so the bar sample at (100, 775) lies on its path. Red
    // ends at row 480, which leaves row 700 showing the clear colour.
    Picture shot = Shoot(list, Color::Hex(0x0000FF));
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 1080);
    EXPECT_EQ(shot->h, 960);

    auto expect = [&](int x, int y, Rgb want, const char* what) {
        Rgb got = PixelAt(*shot, x, y);
        EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b)
            << what << " at " << x << "," << y << ": " << got.r << " " << got.g << " " << got.b;
    };
    expect(100, 480, {0, 0, 0}, "left bar");
    expect(1000, 480, {0, 0, 0}, "right bar");
    expect(100, 775, {0, 0, 0}, "left bar under the green strip");
    expect(540, 775, {0, 255, 0}, "green strip");
    expect(275, 5, {255, 0, 0}, "top left of the screen");
    expect(540, 700, {0, 0, 255}, "clear colour");
}

struct EdgeCase {
    const char* name;
    int width, height;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class WindowRenderEdges : public WindowRender, public ::testing::WithParamInterface<EdgeCase> {};

// Sizes whose 9:16 screen would start or end inside a pixel: every pixel is either bar or
// screen, and a dim over the whole screen covers its edge pixels as well as its middle.
TEST_P(WindowRenderEdges, LetterboxEdgesAreWholePixelsUnderTheDim) {
    const EdgeCase& c = GetParam();
    Open(c.width, c.height);
    DrawList list;
    list.FillRect({0, 0, 1080, 1920}, Color::Hex(0xFF0000));
    list.FillRect({0, 0, 1080, 1920}, Color{0, 0, 0, 0.5f});
    Picture shot = Shoot(list, Color::Hex(0x0000FF));
    ASSERT_TRUE(shot);
    const Rgb middle = PixelAt(*shot, c.width / 2, c.height / 2);
    ASSERT_GT(middle.r, 100);
    ASSERT_LT(middle.r, 160);
    auto kind = [&](int x, int y) {
        const Rgb p = PixelAt(*shot, x, y);
        if (p.r == 0 && p.g == 0 && p.b == 0) return 'b';
        if (p.r == middle.r && p.g == 0 && p.b == 0) return 's';
        return '?';
    };
    const bool wide = c.width * 16 > c.height * 9;
    // The first and last screen pixels along the barred axis, found from the middle outwards.
    const int length = wide ? c.width : c.height;
    auto at = [&](int i) { return wide ? kind(i, c.height / 2) : kind(c.width / 2, i); };
    int first = length / 2, last = length / 2;
    while (first > 0 && at(first - 1) == 's') --first;
    while (last < length - 1 && at(last + 1) == 's') ++last;
    for (int i = 0; i < length; ++i) {
        const char want = i >= first && i <= last ? 's' : 'b';
        EXPECT_EQ(at(i), want) << (wide ? "column " : "row ") << i;
    }
    const int expected = static_cast<int>(std::lround((wide ? c.height * 9.0 / 16 : c.width * 16.0 / 9)));
    EXPECT_NEAR(last - first + 1, expected, 1) << "the screen keeps its 9:16 shape";
    // Along the other axis the screen fills the window: its first and last lines are dimmed too.
    for (int i : {0, (wide ? c.height : c.width) - 1}) {
        EXPECT_EQ(wide ? kind(first, i) : kind(i, first), 's') << "edge line " << i;
        EXPECT_EQ(wide ? kind(last, i) : kind(i, last), 's') << "edge line " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Window, WindowRenderEdges,
    ::testing::Values(EdgeCase{"Landscape1280x720", 1280, 720}, EdgeCase{"Square720x720", 720, 720},
                      EdgeCase{"OddWide1001x999", 1001, 999}, EdgeCase{"OddTall333x1000", 333, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowRender, NeighbouringCommandsUnderOneClipShareOneCall) {
    Open(540, 960);
    DrawList list;
    list.FillRect({0, 0, 1080, 1920}, Color::Hex(0x203040));
    list.FillCircle({540, 960}, 200, Color::Hex(0xFFFFFF));  // same clip: same call
    list.AddText({.text = "Hello", .position = {100, 200}, .size = 60, .color = Color::Hex(0xFFFFFF)});
    list.AddText({.text = "选择开始能力", .position = {100, 300}, .size = 60, .color = Color::Hex(0xFFFFFF)});  // same atlas page
    list.PushClip({0, 0, 500, 500});
    list.FillRect({0, 0, 1080, 1920}, Color::Hex(0x00FF00));
    list.PopClip();
    list.PushClip({2000, 0, 100, 100});  // off screen: nothing to send
    list.FillRect({0, 0, 1080, 1920}, Color::Hex(0x00FF00));
    list.PopClip();
    list.FillRect({0, 0, 10, 10}, Color::Hex(0xFFFFFF));
    backend->Render(list, Color::Hex(0));
    const auto& stats = backend->LastFrameStats();
    // The four calls are the rectangle with the circle, the two texts, the green rectangle under
    // the first clip, and the last small rectangle. The 11 glyphs are 5 for "Hello" and 6 for the
    // Chinese text, and the 2 missing triangles are the off-screen rectangle.
    EXPECT_EQ(stats.geometryCalls, 4);
    EXPECT_EQ(stats.glyphs, 11u);
    EXPECT_EQ(stats.triangles, list.TriangleCount() - 2) << "the off-screen rectangle is not sent";
}

// The stats count every draw call and the runs of them SDL can send as one: a picture's copies
// from one texture are one run, text and shapes each start their own.
TEST_F(WindowRender, StatsCountCallsAndTheRunsSdlCanMerge) {
    Open(540, 960);
    auto picture = std::make_shared<DrawList>();
    picture->FillCircle({0, 0}, 100, Color{1, 1, 1, 0.5f});  // translucent: every copy blended
    DrawList list;
    list.AddPicture(picture, {300, 300});
    list.AddPicture(picture, {700, 900});
    list.AddText({.text = "Hello", .position = {100, 200}, .size = 60, .color = Color::Hex(0xFFFFFF)});
    list.FillCircle({540, 1500}, 50, Color{1, 0, 0, 0.5f});
    backend->Render(list, Color::Hex(0));
    backend->Render(list, Color::Hex(0));  // the picture's texture is made on its second frame
    const auto& stats = backend->LastFrameStats();
    ASSERT_EQ(backend->KeptPictures(), 1u);
    EXPECT_GE(stats.pictureCopies, 4) << "a circle's cells in more than one run per use";
    EXPECT_EQ(stats.drawCalls, stats.pictureCopies + 4) << "the clear, the sky, the text and the circle";
    EXPECT_EQ(stats.batches, 5);
}

// A large frame reaches the driver in two parts (on OpenGL a rasteriser fills the first while
// the second is set up): the flush comes once, when the frame's share of shape triangles is
// queued, even inside a call, and the picture is the one sent whole. Small frames, and backends
// without a flush, go whole.
TEST_F(WindowRender, LargeFramesAreHandedOverInTwoPartsWithTheSamePicture) {
    Open(540, 960);
    DrawList large;
    for (int i = 0; i < 600; ++i) {  // overlapping translucent bands: order shows in the blend
        const float y = static_cast<float>(i % 60) * 30, x = static_cast<float>(i / 60) * 100;
        large.FillRect({x, y, 200, 60}, Color{static_cast<float>(i % 7) / 6, static_cast<float>(i % 5) / 4, 0.5f, 0.4f});
    }
    ASSERT_GE(large.TriangleCount(), SdlRenderBackend::kSplitMinTriangles);
    DrawList small;
    small.FillRect({0, 0, 500, 500}, Color::Hex(0xFFFFFF));

    const Picture whole = Shoot(large, Color::Hex(0));
    ASSERT_TRUE(whole);
    EXPECT_EQ(backend->LastFrameStats().midFrameFlushes, 0) << "no flush given: sent whole";

    std::vector<std::size_t> queuedAtFlush;
    backend->SetMidFrameFlush([&] { queuedAtFlush.push_back(backend->LastFrameStats().triangles); });
    const Picture parts = Shoot(large, Color::Hex(0));
    ASSERT_TRUE(parts);
    // Render and the screenshot's redraw: once each, though it is all one call.
    ASSERT_EQ(queuedAtFlush.size(), 2u);
    EXPECT_EQ(queuedAtFlush[0], large.TriangleCount() / SdlRenderBackend::kSplitShare);
    EXPECT_EQ(backend->LastFrameStats().midFrameFlushes, 1);
    ASSERT_EQ(whole->h * whole->pitch, parts->h * parts->pitch);
    EXPECT_EQ(std::memcmp(whole->pixels, parts->pixels, static_cast<std::size_t>(whole->h * whole->pitch)), 0);

    backend->Render(small, Color::Hex(0));
    EXPECT_EQ(backend->LastFrameStats().midFrameFlushes, 0);
    EXPECT_EQ(queuedAtFlush.size(), 2u);
}

// Large opaque runs go in calls of their own, unblended: the picture must be what blending
// everything in order gives. Translucent shapes around them keep their order, and a shape with
// one translucent corner, or an opaque one too small to be worth a call, stays blended. What
// lies wholly off screen is not sent.
TEST_F(WindowRender, LargeOpaqueRunsAreSentUnblendedInTheirPlace) {
    Open(540, 960);
    DrawList list;
    list.FillRect({0, 0, 1080, 1920}, Color{1, 1, 1, 0.5f});             // over the black clear
    list.FillCircle({-300, 500}, 100, Color::Hex(0xFFFFFF));             // off screen: not sent
    const std::size_t offScreen = list.TriangleCount() - 2;
    list.FillRect({0, 0, 1080, 960}, Color::Hex(0xFF0000));              // opaque, large: unblended
    list.FillCircle({540, 480}, 200, Color{0, 0, 1, 0.5f});              // over the red
    list.FillRect({100, 1200, 20, 20}, Color::Hex(0x00FF00));            // opaque, 100 output pixels
    list.FillGradientRect({0, 1400, 1080, 400}, Color::Hex(0x00FF00), Color{0, 1, 0, 0});  // fades out
    const Picture picture = Shoot(list, Color::Hex(0));
    ASSERT_TRUE(picture);
    const auto& stats = backend->LastFrameStats();
    EXPECT_EQ(stats.geometryCalls, 3) << "blended, the red rectangle, blended again";
    EXPECT_EQ(stats.unblendedTriangles, 2u);
    EXPECT_EQ(stats.triangles, list.TriangleCount() - offScreen);

    struct Probe {
        const char* what;
        int x, y;
        Rgb want;
    };
    const Probe probes[] = {
        {"red, opaque over the white", 20, 20, {255, 0, 0}},
        {"blue blended over the red", 270, 240, {127, 0, 128}},
        {"white blended over black", 20, 650, {128, 128, 128}},
        {"small green", 55, 605, {0, 255, 0}},
        {"fading green, near transparent", 270, 898, {127, 128, 127}},
    };
    for (const Probe& probe : probes) {
        const Rgb got = PixelAt(*picture, probe.x, probe.y);
        EXPECT_NEAR(got.r, probe.want.r, 3) << probe.what;
        EXPECT_NEAR(got.g, probe.want.g, 3) << probe.what;
        EXPECT_NEAR(got.b, probe.want.b, 3) << probe.what;
    }
}

// A picture is drawn from a texture made once: it must look as its shapes drawn in place (up
// to a pixel at edges, as it lands on whole pixels), keep what lies under its empty and
// translucent parts, and its texture must live exactly as long as the picture.
TEST_F(WindowRender, PicturesLookAsTheirShapesAndAreKeptWhileTheyLive) {
    Open(540, 960);
    const Color background = Color::Hex(0x2050A0);
    auto shapes = [](DrawList& list, Vector2 at) {
        list.FillRect({at.x, at.y, 300, 200}, Color::Hex(0xC03020));
        list.FillCircle({at.x + 300, at.y + 100}, 90, Color{1, 1, 1, 0.5f});  // half over the rectangle
        list.FillTriangle({at.x + 20, at.y + 260}, {at.x + 220, at.y + 260}, {at.x + 120, at.y + 360},
                          Color::Hex(0x30C040));
    };
    auto picture = std::make_shared<DrawList>();
    shapes(*picture, {0, 0});
    const Vector2 places[] = {{101.3f, 407.6f}, {600.7f, 1200.2f}};

    DrawList direct;
    direct.FillRect({0, 0, 1080, 1920}, background);
    for (Vector2 at : places) shapes(direct, at);
    DrawList kept;
    kept.FillRect({0, 0, 1080, 1920}, background);
    for (Vector2 at : places) kept.AddPicture(picture, at);

    Picture expected = Shoot(direct, Color::Hex(0));
    // Seen once, a picture is drawn as shapes; the next frame makes its texture.
    backend->Render(kept, Color::Hex(0));
    EXPECT_EQ(backend->KeptPictures(), 0u);
    EXPECT_EQ(backend->LastFrameStats().pictureCopies, 0);
    Picture got = Shoot(kept, Color::Hex(0));
    ASSERT_TRUE(expected && got);
    EXPECT_EQ(backend->KeptPictures(), 1u);
    EXPECT_EQ(backend->LastFrameStats().picturesDrawn, 0) << "the screenshot's redraw reuses the texture";
    EXPECT_GT(backend->LastFrameStats().pictureCopies, 0);

    struct Sample {
        const char* what;
        Vector2 offset;  // logical, from a place
    } samples[] = {{"rectangle", {100, 100}},       {"circle over the rectangle", {260, 100}},
                   {"circle over nothing", {340, 100}}, {"triangle", {120, 300}},
                   {"empty corner", {20, 330}},     {"past the circle", {380, 20}}};
    for (Vector2 at : places) {
        for (const Sample& sample : samples) {
            const int x = static_cast<int>((at.x + sample.offset.x) / 2), y = static_cast<int>((at.y + sample.offset.y) / 2);
            const Rgb a = PixelAt(*expected, x, y), b = PixelAt(*got, x, y);
            EXPECT_LE(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 6)
                << sample.what << " at " << x << "," << y;
        }
    }
    int differing = 0;
    for (int y = 0; y < got->h; ++y) {
        for (int x = 0; x < got->w; ++x) {
            const Rgb a = PixelAt(*expected, x, y), b = PixelAt(*got, x, y);
            differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
        }
    }
    EXPECT_LT(differing, 2 * 1400) << "only edge pixels may differ (the shapes' outlines are ~1,400 pixels)";

    backend->Render(kept, Color::Hex(0));
    EXPECT_EQ(backend->LastFrameStats().picturesDrawn, 0);
    kept.Clear();
    picture.reset();
    backend->Render(kept, Color::Hex(0));
    EXPECT_EQ(backend->KeptPictures(), 0u) << "a picture that is gone takes its texture with it";
}

// What a full-screen opaque backdrop covers is not drawn: the picture is the same, and a picture
// under the cover gets no texture.
TEST_F(WindowRender, WhatAFullScreenBackdropCoversIsLeftOut) {
    Open(540, 960);
    auto picture = std::make_shared<DrawList>();
    picture->FillCircle({0, 0}, 200, Color::Hex(0xFF00FF));
    DrawList list;
    list.FillRect({0, 0, 1080, 1920}, Color::Hex(0xFF0000));
    list.AddPicture(picture, {500, 500});
    list.AddText({.text = "under", .position = {100, 200}, .size = 60, .color = Color::Hex(0xFFFFFF)});
    for (int band = 0; band < 4; ++band) list.FillRect({0, 480.0f * band, 1080, 481}, Color::Hex(0x204060 + band));
    list.FillCircle({540, 960}, 100, Color{1, 1, 1, 0.5f});
    backend->Render(list, Color::Hex(0x00FF00));
    Picture shown = Shoot(list, Color::Hex(0x00FF00));
    ASSERT_TRUE(shown);
    EXPECT_EQ(backend->KeptPictures(), 0u);
    EXPECT_EQ(backend->LastFrameStats().glyphs, 0u);
    for (int band = 0; band < 4; ++band) {
        const Rgb c = PixelAt(*shown, 20, 240 * band + 120);
        EXPECT_EQ(c.r, 0x20);
        EXPECT_EQ(c.g, 0x40);
        EXPECT_EQ(c.b, 0x60 + band);
    }
    const Rgb middle = PixelAt(*shown, 270, 480);  // the translucent circle over the third band
    EXPECT_NEAR(middle.r, (0x20 + 255) / 2, 2);
    EXPECT_NEAR(middle.b, (0x62 + 255) / 2, 2);
}

struct TextCase {
    const char* name;
    int windowWidth, windowHeight;
    TextAlign align;
    // What x marks depends on the alignment: the left edge, the centre or the right edge of the
    // text.
    float x;  // logical
    float size;
    const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// WindowRender is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class WindowRenderText : public WindowRender, public ::testing::WithParamInterface<TextCase> {};

TEST_P(WindowRenderText, TextIsDrawnWhereItIsMeasured) {
    const TextCase& c = GetParam();
    Open(c.windowWidth, c.windowHeight);
    const std::string text = c.text;
    const float width = backend->Metrics().Width(text, c.size);
    // Real glyph advances, not the headless estimate.
    EXPECT_NE(width, TextMetrics{}.Width(text, c.size));
    const Vector2 at{c.x, 960};
    DrawList list;
    list.AddText({.text = text, .position = at, .size = c.size, .color = Color::Hex(0xFFFFFF), .align = c.align});
    Picture shot = Shoot(list, Color::Hex(0));
    ASSERT_TRUE(shot);

    // Both window sizes used have the 1080 by 1920 shape, so there are no bars and one factor maps
    // logical to picture pixels. A case with another shape would also need the bar offset.
    const float scale = static_cast<float>(c.windowWidth) / 1080.0f;
    const float start = c.align == TextAlign::Left ? at.x : c.align == TextAlign::Center ? at.x - width / 2 : at.x - width;
    // The text's y is the middle of its line box. Size 36 at y 960 in the half-size window gives
    // rows (960 - 18) * 0.5 = 471 to (960 + 18) * 0.5 = 489.
    const int y0 = static_cast<int>((at.y - c.size / 2) * scale), y1 = static_cast<int>((at.y + c.size / 2) * scale);
    auto [left, right] = InkColumns(*shot, y0, y1 + 1);
    ASSERT_LT(left, right) << "no text drawn";
    // Side bearings keep ink a little inside the measured box.
    const float slack = c.size * 0.15f * scale + 2;
    // For size 80 at full scale the slack is 80 * 0.15 + 2 = 14 pixels; for size 36 at half scale
    // it is 4.7.
    EXPECT_NEAR(static_cast<float>(left), start * scale, slack);
    EXPECT_NEAR(static_cast<float>(right), (start + width) * scale, slack);
    // Nothing outside the line box.
    auto above = InkColumns(*shot, 0, y0 - 2);
    auto below = InkColumns(*shot, y1 + 2, shot->h);
    // First greater than second is the "no ink" result. The two rows next to the box on each side
    // are not searched, so a soft edge there does not fail the test.
    EXPECT_GT(above.first, above.second);
    EXPECT_GT(below.first, below.second);
}

INSTANTIATE_TEST_SUITE_P(
    Window, WindowRenderText,
    ::testing::Values(
        TextCase{"LargeLeft", 1080, 1920, TextAlign::Left, 40, 80, "Railguard 选择开始能力"},
        TextCase{"LargeCentre", 1080, 1920, TextAlign::Center, 540, 80, "Railguard 选择开始能力"},
        TextCase{"SmallRightInASmallWindow", 540, 960, TextAlign::Right, 1040, 36, "Railguard 选择开始能力"},
        // Past the largest raster: scaled up.
        TextCase{"HugeCentreScaledUp", 1080, 1920, TextAlign::Center, 540, 300, "W选择"}),
    [](const auto& info) { return std::string(info.param.name); });

// Glyphs of every size come from one font face, resized as needed, and fill pages of two
// heights: a text must come out the same whatever was drawn before it.
TEST_F(WindowRender, TextLooksTheSameWhateverWasDrawnBeforeIt) {
    DrawList list;
    float y = 120;
    for (float size : {240.0f, 24.0f, 120.0f, 60.0f}) {  // every raster, not in raster order
        list.AddText({.text = "Rail 选择开始", .position = {540, y}, .size = size, .color = Color::Hex(0xFFFFFF),
                      .align = TextAlign::Center});
        y += size + 60;
    }
    Open(540, 960);
    Picture fresh = Shoot(list, Color::Hex(0));
    ASSERT_TRUE(fresh);

    // Another window whose atlas first fills its first page and more at other sizes.
    auto firstWindow = std::move(window);
    auto firstBackend = std::move(backend);
    Open(540, 960);
    DrawList before;
    before.AddText({.text = "关卡加载枪械皮肤退出设置音乐振动语言继续暂停复活胜利失败奖励双倍免费观看视频获得金币",
                    .position = {540, 300}, .size = 90, .color = Color::Hex(0xFFFFFF), .align = TextAlign::Center});
    before.AddText({.text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ", .position = {540, 600}, .size = 30,
                    .color = Color::Hex(0xFFFFFF), .align = TextAlign::Center});
    backend->Render(before, Color::Hex(0));
    Picture later = Shoot(list, Color::Hex(0));
    ASSERT_TRUE(later);

    ASSERT_EQ(fresh->w, later->w);
    ASSERT_EQ(fresh->h, later->h);
    int differing = 0;
    for (int py = 0; py < fresh->h; ++py) {
        for (int px = 0; px < fresh->w; ++px) {
            const Rgb a = PixelAt(*fresh, px, py), b = PixelAt(*later, px, py);
            if (a.r != b.r || a.g != b.g || a.b != b.b) ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
    auto [left, right] = InkColumns(*later, 0, later->h);
    EXPECT_LT(left, right) << "no text drawn";
}

TEST_F(WindowRender, InvalidUtf8DrawsReplacementMarksAndStillMeasures) {
    Open(540, 960);
    const std::string bad = "ok\xFF\xC3";
    EXPECT_GT(backend->Metrics().Width(bad, 40), backend->Metrics().Width("ok", 40));
    DrawList list;
    list.AddText({.text = bad, .position = {100, 100}, .size = 40, .color = Color::Hex(0xFFFFFF)});
    backend->Render(list, Color::Hex(0));
    // The four glyphs are "o", "k", one mark for the byte FF, which can never start a sequence,
    // and one for C3, whose second byte is absent.
    EXPECT_EQ(backend->LastFrameStats().glyphs, 4u);
}

TEST_F(WindowRender, ScreenshotIntoAMissingFolderFailsWithALogLine) {
    Open(540, 960);
    // The capture has to exist before the call, so that the line written by the failing save is
    // caught.
    ScopedLogCapture log;
    EXPECT_FALSE(backend->SaveScreenshot("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(log->Contains("/nonexistent-folder/shot.png"));
}

TEST(FontLookup, FindsTheGameFontAndNamesThePackageWhenAFontIsMissing) {
    // This half needs the game's font to be present on the machine running the test.
    FontLookup found = FindFont(kGameFontFamily, kGameFontPackage);
    ASSERT_TRUE(found.font) << found.error;
    EXPECT_TRUE(std::filesystem::exists(found.font->path));

    FontLookup missing = FindFont("Railguard Imaginary Sans", "fonts-railguard-imaginary");
    EXPECT_FALSE(missing.font);
    EXPECT_NE(missing.error.find("'Railguard Imaginary Sans'"), std::string::npos) << missing.error;
    EXPECT_NE(missing.error.find("fonts-railguard-imaginary"), std::string::npos) << missing.error;
}

}  // namespace
}  // namespace rg::platform
