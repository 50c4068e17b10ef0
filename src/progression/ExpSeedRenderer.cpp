/*
 * Paints a gem from flat shapes around the object's origin, back to front: two halo circles, a
 * dark outline, four facets, then the highlights. The lengths are multiples of radius, and one
 * sine wave drives both the outer halo and the shine, so they swell together.
 */
#include "progression/ExpSeedRenderer.h"

#include "platform/Random.h"
#include "platform/Time.h"

#include <array>
#include <cmath>
#include <numbers>

namespace rg {

using platform::Color;
using platform::Vector2;

namespace {

const Color kWhite{1, 1, 1, 1};
const Color kInk = Color::Hex(0x2B2D42);

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

}  // namespace

void ExpSeedRenderer::Awake() {
    if (randomPhase) phase = platform::Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
}

void ExpSeedRenderer::Draw(platform::WorldPainter& painter) {
    const float r = radius;
    const float t = static_cast<float>(time().GameTime()) * pulseSpeed * 2 * std::numbers::pi_v<float> + phase;
    // Maps the sine from -1..1 to 0..1. At 1.4 pulses a second a full breath takes about 0.71 s,
    // and the outer halo moves between 1.9 and 2.15 radii.
    const float breathe = 0.5f + 0.5f * std::sin(t);

    // The halo, two soft rings.
    painter.FillCircle({}, r * (1.9f + 0.25f * breathe), WithAlpha(color, 0.12f + 0.08f * breathe));
    painter.FillCircle({}, r * 1.45f, WithAlpha(color, 0.22f));

    // A kite-shaped gem: a tall crown over a short pavilion.
    const Vector2 top{0, r * 1.2f}, right{r * 0.9f, r * 0.2f}, bottom{0, -r * 1.0f}, left{-r * 0.9f, r * 0.2f};
    // Level with the side corners, so the crown and pavilion facets meet on one straight line.
    const Vector2 centre{0, r * 0.2f};
    const float rim = 1.22f;
    // Scaled from the origin, not from centre: the top goes from 1.2 r to 1.46 r and the bottom
    // from -1 r to -1.22 r.
    const std::array<Vector2, 4> outline = {top * rim, right * rim, bottom * rim, left * rim};
    painter.FillConvex(outline, Color::Lerp(color, kInk, 0.55f));

    const Color light = Color::Lerp(color, kWhite, 0.45f);
    const Color dark = Color::Lerp(color, kInk, 0.3f);
    const std::array<Vector2, 3> crownLeft = {top, centre, left};
    const std::array<Vector2, 3> crownRight = {top, right, centre};
    const std::array<Vector2, 3> pavilionLeft = {left, centre, bottom};
    const std::array<Vector2, 3> pavilionRight = {centre, right, bottom};
    painter.FillConvex(crownLeft, light);
    painter.FillConvex(crownRight, color);
    painter.FillConvex(pavilionLeft, color);
    painter.FillConvex(pavilionRight, dark);

    // The shine, brighter as the halo swells.
    painter.FillEllipse({-r * 0.32f, r * 0.55f}, {r * 0.16f, r * 0.26f}, WithAlpha(kWhite, 0.65f + 0.3f * breathe));
    painter.FillCircle({r * 0.28f, -r * 0.35f}, r * 0.08f, WithAlpha(kWhite, 0.5f));
}

}  // namespace rg
