// A battle frame of level 10, drawn as a `--screenshot` run draws it (a window under X, the
// SDL backend, the logical screen letterboxed into the default 540 x 960 window), against a
// probe of 2,000 triangles tiling the screen in one call, in the same window and run. Both on
// the OpenGL renderer (llvmpipe under Xvfb) and on SDL's software renderer. Prints frames per
// second and the ratio; exits 1 below 0.6x on OpenGL or 0.4x on software. With no display it
// runs itself under xvfb-run. `--screenshots DIR` also writes the frame as DIR/frame-<renderer>.png;
// `--renderer opengl|software` measures only that one. It also counts the heap allocations of
// building one frame's list; RG_ALLOC_STACKS=N prints their N commonest call stacks,
// RG_ALLOC_DEPTH=D frames deep (8 unless set).

#include "AllocationCounter.h"
#include "DisplayRelaunch.h"

#include "scenario/ScenarioSupport.h"

#include "app/AutoplayBot.h"
#include "app/AutoplayScreens.h"
#include "core/ListExtension.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/window/Window.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace rg;
using namespace rg::platform;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 7;
constexpr double kRoundSeconds = 0.4;
constexpr double kBattleSeconds = 25;  // into the level's fight: its waves are out by then

// 1,000 quads in a 25 x 40 grid over the logical screen, in alternating colours.
DrawList Probe() {
    DrawList list;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    const int columns = 25, rows = 40;
    const float w = Screen::kWidth / columns, h = Screen::kHeight / rows;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const auto base = static_cast<std::uint32_t>(vertices.size());
            const Color c = (x + y) % 2 ? Color::Hex(0x6FA352) : Color::Hex(0xA9D3C6);
            const float x0 = static_cast<float>(x) * w, y0 = static_cast<float>(y) * h;
            vertices.insert(vertices.end(), {{{x0, y0}, c}, {{x0 + w, y0}, c}, {{x0 + w, y0 + h}, c}, {{x0, y0 + h}, c}});
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    list.AddTriangles(vertices, indices);
    return list;
}

// The probe as plain SDL calls, the same the backend once made for it (clear, the sky filled
// blended, one blended geometry call under the screen's clip): the reference stays put however
// the backend learns to draw faster.
class ProbeDrawer {
public:
    ProbeDrawer(SDL_Renderer& renderer, const DrawList& probe, Color sky) : renderer_(renderer), probe_(probe), sky_(sky) {}

    void Draw() {
        SDL_Renderer* r = &renderer_;
        // Converted each frame, as the backend does.
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(r, &width, &height);
        box_ = Letterbox::Fit(static_cast<float>(width), static_cast<float>(height));
        const auto& source = probe_.Vertices();
        vertices_.resize(source.size());
        for (std::size_t i = 0; i < source.size(); ++i) {
            const Vector2 p = box_.LogicalToWindow(source[i].position);
            const Color c = source[i].color;
            vertices_[i] = SDL_Vertex{{p.x, p.y}, {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}, {0, 0}};
        }
        indices_.assign(probe_.Indices().begin(), probe_.Indices().end());
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_SetRenderDrawColor(r, Channel(sky_.r), Channel(sky_.g), Channel(sky_.b), 255);
        const Vector2 a = box_.LogicalToWindow({0, 0}), b = box_.LogicalToWindow(Screen::Size());
        const SDL_FRect screen{a.x, a.y, b.x - a.x, b.y - a.y};
        SDL_RenderFillRectF(r, &screen);
        const SDL_Rect clip{static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
                            static_cast<int>(std::lround(b.x - a.x)), static_cast<int>(std::lround(b.y - a.y))};
        SDL_RenderSetClipRect(r, &clip);
        SDL_RenderGeometry(r, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        SDL_RenderPresent(r);
    }

private:
    static Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(math::Clamp01(v) * 255.0f)); }

    SDL_Renderer& renderer_;
    const DrawList& probe_;
    Color sky_;
    Letterbox box_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

template <typename T> T Median(std::vector<T> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Frames per second of `draw` (which presents) over one round.
template <typename Draw> double Fps(Draw&& draw) {
    int frames = 0;
    const auto start = Clock::now();
    double elapsed = 0;
    while (elapsed < kRoundSeconds) {
        draw();
        ++frames;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }
    return frames / elapsed;
}

struct Measured {
    std::string renderer;
    double probeMedian = 0, probeBest = 0, frameMedian = 0, frameBest = 0, ratioMedian = 0;
    std::size_t triangles = 0;
    int drawCalls = 0, batches = 0;
    SdlRenderBackend::FrameStats sent;  // what reached SDL after the cover and clip cuts
    long long buildAllocations = 0;     // heap allocations of one frame's list build, steady
};

std::optional<Measured> Measure(const char* driver, scenario::GameSceneRun& run, const std::string& screenshots) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // measure drawing, not the display's rate
    auto opened = Window::Open({});
    if (!opened.window) {
        fmt::print("  {}: cannot open the window: {}\n", driver, opened.error);
        return std::nullopt;
    }
    auto created = SdlRenderBackend::Create(opened.window->Handle());
    if (!created.backend) {
        fmt::print("  {}: no renderer: {}\n", driver, created.error);
        return std::nullopt;
    }
    SdlRenderBackend& backend = *created.backend;
    RenderSystem render(run.scene, backend);
    render.SetSuspended(true);  // frames are drawn here, not by the scene's end of frame
    const DrawList probe = Probe();
    const Color sky = Color::Hex(0xBFE3F0);
    ProbeDrawer probeDrawer(*backend.Handle(), probe, sky);
    auto drawFrame = [&] { backend.Render(render.BuildFrame(), sky); };
    auto drawProbe = [&] { probeDrawer.Draw(); };
    drawFrame();
    drawProbe();

    Measured m;
    m.renderer = backend.RendererName();
    std::vector<double> probeFps, frameFps, ratios;
    for (int round = 0; round < kRounds; ++round) {
        const double p = Fps(drawProbe);
        const double f = Fps(drawFrame);
        probeFps.push_back(p);
        frameFps.push_back(f);
        ratios.push_back(f / p);
    }
    m.triangles = render.BuildFrame().TriangleCount();
    const long long allocated = bench::Allocations();
    bench::RecordStacks(std::getenv("RG_ALLOC_STACKS") != nullptr);
    render.BuildFrame();
    bench::RecordStacks(false);
    m.buildAllocations = bench::Allocations() - allocated;
    if (const char* top = std::getenv("RG_ALLOC_STACKS")) {
        const char* depth = std::getenv("RG_ALLOC_DEPTH");
        bench::PrintStacks(stdout, std::atoi(top), depth ? std::atoi(depth) : 8);
        bench::DropStacksFrom(0);  // the next renderer's frame prints its own
    }
    drawFrame();
    m.drawCalls = backend.LastFrameStats().drawCalls;
    m.batches = backend.LastFrameStats().batches;
    m.sent = backend.LastFrameStats();
    m.probeMedian = Median(probeFps);
    m.frameMedian = Median(frameFps);
    m.probeBest = *std::max_element(probeFps.begin(), probeFps.end());
    m.frameBest = *std::max_element(frameFps.begin(), frameFps.end());
    m.ratioMedian = Median(ratios);
    if (!screenshots.empty()) {
        drawFrame();
        backend.SaveScreenshot(fmt::format("{}/frame-{}.png", screenshots, driver));
    }
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    if (!bench::EnsureDisplay(argc, argv, "bench_render")) return 0;
    std::string screenshots, only;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--screenshots") screenshots = argv[i + 1];
        if (std::string(argv[i]) == "--renderer") only = argv[i + 1];
    }
    platform::Log::AddSink(std::make_shared<platform::FileLogSink>("/dev/null"));

    // The bot plays level 10 headless up to the thick of its fight; that moment is drawn.
    platform::Random::Seed(1);
    ListExtension::Seed(1);
    scenario::GameSceneRun run({{"TutorialShowed", 1}, {"CurrentLevel", 10}});
    app::AutoplayBot& bot = app::AutoplayBot::Create(run.scene, run.input, {.levelsToWin = 1});
    double battle = 0;
    for (int frame = 0; frame < 120 * 600 && battle < kBattleSeconds; ++frame) {
        if (bot.outcome() != app::AutoplayBot::Outcome::Running) break;
        run.Step();
        if (app::AutoplayScreens::Current(run.scene) == app::Screen::InLevel) battle += scenario::GameSceneRun::kStep;
    }
    if (battle < kBattleSeconds) {
        fmt::print("bench_render: FAIL: the bot did not reach {} s of battle on level 10\n", kBattleSeconds);
        return 1;
    }

    bool failed = false;
    struct Target {
        const char* driver;
        double ratio;
    };
    for (const Target& target : {Target{"opengl", 0.6}, Target{"software", 0.4}}) {
        if (!only.empty() && only != target.driver) continue;
        const auto m = Measure(target.driver, run, screenshots);
        if (!m) {
            failed = true;
            continue;
        }
        const bool met = m->ratioMedian >= target.ratio;
        fmt::print("render {} ('{}'): battle frame of {} triangles in {} draw calls, {} batches, {:.0f} fps median "
                   "({:.0f} best); probe of 2,000 triangles {:.0f} fps median ({:.0f} best); ratio {:.2f} median "
                   "(target >= {:.1f}){}\n",
                   target.driver, m->renderer, m->triangles, m->drawCalls, m->batches, m->frameMedian, m->frameBest,
                   m->probeMedian,
                   m->probeBest, m->ratioMedian, target.ratio, met ? "" : "  FAIL");
        fmt::print("  sent: {} shape triangles in {} calls ({} unblended), {} glyphs, {} picture copies, "
                   "in {} part(s)\n",
                   m->sent.triangles, m->sent.geometryCalls, m->sent.unblendedTriangles, m->sent.glyphs,
                   m->sent.pictureCopies, m->sent.midFrameFlushes + 1);
        fmt::print("  building the frame's list allocates {} times\n", m->buildAllocations);
        failed = failed || !met;
    }
    return failed ? 1 : 0;
}
