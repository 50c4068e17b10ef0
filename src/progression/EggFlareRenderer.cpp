/*
 * Draws the glow from the time since it was switched on: OnEnable notes the moment, and Draw
 * derives both the opening and the turn from it, so nothing is advanced per frame. The discs and
 * rays scale with the same radius.
 */
#include "progression/EggFlareRenderer.h"

#include "platform/Scene.h"
#include "platform/ui/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rg {

using platform::Color;
using platform::Vector2;
using P = platform::SpriteLibrary::Palette;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

}  // namespace

void EggFlareRenderer::OnEnable() { shownAt_ = scene().time().GameTime(); }

void EggFlareRenderer::Draw(platform::WorldPainter& p) {
    // Subtracted as doubles first, so a long game time costs no precision.
    const float since = static_cast<float>(scene().time().GameTime() - shownAt_);
    const float open = openSeconds > 0 ? std::clamp(since / openSeconds, 0.0f, 1.0f) : 1.0f;
    // Out-back: the rays overshoot a little as they open.
    const float k = 1.70158f, u = open - 1;
    // Gives 0 at open = 0, about 1.09 at 0.5 and 1 at the end.
    const float grow = 1 + (k + 1) * u * u * u + k * u * u;
    const float r = radius * grow;
    if (r <= 0) return;

    p.FillCircle({0, 0}, r * 0.75f, WithAlpha(P::Cream, 0.25f));
    p.FillCircle({0, 0}, r * 0.5f, WithAlpha(P::GoldLight, 0.45f));
    const float turn = since * spin * 2 * kPi;
    const int count = std::max(rays, 3);
    for (int i = 0; i < count; ++i) {
        const float a = turn + 2 * kPi * static_cast<float>(i) / static_cast<float>(count);
        // Each ray fills 45% of its slot: with 12 rays, 13.5 of 30 degrees.
        const float half = kPi / static_cast<float>(count) * 0.45f;
        // Long and short rays alternate; an odd count puts two long ones side by side.
        const float len = r * (i % 2 == 0 ? 1.0f : 0.72f);
        const Vector2 tip1{std::cos(a - half) * len, std::sin(a - half) * len};
        const Vector2 tip2{std::cos(a + half) * len, std::sin(a + half) * len};
        const Vector2 ray[] = {{0, 0}, tip1, tip2};
        p.FillConvex(ray, WithAlpha(i % 2 == 0 ? P::GoldLight : P::Cream, 0.6f));
    }
    p.FillCircle({0, 0}, r * 0.32f, WithAlpha(Color{1, 1, 1, 1}, 0.6f));
}

}  // namespace rg
