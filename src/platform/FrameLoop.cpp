#include "platform/FrameLoop.h"

#include "platform/QuitSignals.h"
#include "platform/Scene.h"
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <thread>

namespace rg::platform {
namespace {

// The most wall time one window frame may account for.
constexpr double kLongestWallFrame = 0.25;

}  // namespace

FrameLoop::FrameLoop(Scene& scene, FrameLoopSettings settings)
    : scene_(scene), settings_(settings) {
    // Zero would freeze the loop's clock and a negative speed would never produce a step.
    if (settings_.speed <= 0) settings_.speed = 1;
}

void FrameLoop::Step(double clockDelta) {
    if (stepper_) {
        stepper_(clockDelta);
    } else {
        scene_.Frame(clockDelta);
    }
    // The clock moves after the frame, so code inside it still reads the time at its start.
    clock_ += clockDelta;
    ++frames_;
}

void FrameLoop::Run(const std::function<void(double)>& afterFrame) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto lastDraw = last - std::chrono::seconds(1);
    bool firstWallFrame = true;
    auto limitReached = [&] { return settings_.seconds >= 0 && clock_ + 1e-9 >= settings_.seconds; };
    while (!quit_ && !QuitSignals::Requested() && !limitReached()) {
        if (source_) {
            const std::optional<double> step = source_();
            if (!step) break;
            if (!settings_.headless) {
                const auto due = last + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(*step / settings_.speed));
                if (Clock::now() < due) std::this_thread::sleep_until(due);
                // Behind (a slow machine): catch up rather than pile the debt up.
                last = std::max(due, Clock::now() - std::chrono::milliseconds(100));
                // Sped up, frames come faster than a screen shows them: draw at most 60 a second.
                RenderSystem* render = scene_.GetSystem<RenderSystem>();
                const bool draws = !render || Clock::now() - lastDraw >= std::chrono::milliseconds(16);
                if (!draws) render->SkipNextDraw();
                Step(*step);
                // From the picture's end: a slow picture must not make every frame draw.
                if (draws) lastDraw = Clock::now();
            } else {
                Step(*step);
            }
        } else if (settings_.headless) {
            Step(kHeadlessStep);
        } else {
            const int fps = scene_.time().TargetFrameRate() > 0 ? scene_.time().TargetFrameRate() : 120;
            const auto frameBudget = std::chrono::duration<double>(1.0 / fps);
            auto now = Clock::now();
            // The first frame has nothing to wait for: it runs at once, as one frame's worth.
            if (firstWallFrame) last = now - std::chrono::duration_cast<Clock::duration>(frameBudget);
            firstWallFrame = false;
            if (now - last < frameBudget) {
                std::this_thread::sleep_for(frameBudget - (now - last));
                now = Clock::now();
            }
            // A machine that cannot keep up runs the game slower rather than owing it ever more
            // steps: a long stall (or a high --speed) must not lock the loop out of quitting.
            const double elapsed = std::min(std::chrono::duration<double>(now - last).count(), kLongestWallFrame);
            double delta = elapsed * settings_.speed;
            last = now;
            RenderSystem* render = scene_.GetSystem<RenderSystem>();
            while (delta > 1e-9 && !quit_ && !QuitSignals::Requested()) {
                double part = delta > 1.0 / 60.0 ? 1.0 / 60.0 : delta;
                delta -= part;
                // One picture per wall frame: only the last of its parts is drawn.
                if (render && delta > 1e-9) render->SkipNextDraw();
                Step(part);
            }
        }
        if (afterFrame) afterFrame(clock_);
    }
}

}  // namespace rg::platform
