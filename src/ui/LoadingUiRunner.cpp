#include "ui/LoadingUiRunner.h"

#include "ui/UiStyle.h"

#include "platform/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"

#include <cmath>
#include <numbers>

namespace rg {

namespace {

using platform::Color;
using platform::Rect;
using platform::UiPainter;
using platform::Vector2;

constexpr float kTau = 2 * std::numbers::pi_v<float>;

Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// A limb of two segments from `hip`, swung by `swing` (radians from straight down), the lower
// segment bent back by `bend`.
void Limb(UiPainter& p, Vector2 hip, float upper, float lower, float swing, float bend, float width, Color color) {
    const Vector2 knee = hip + Vector2{std::sin(swing), -std::cos(swing)} * upper;
    const float shin = swing - bend;
    const Vector2 foot = knee + Vector2{std::sin(shin), -std::cos(shin)} * lower;
    p.StrokeLine(hip, knee, width, color);
    p.StrokeLine(knee, foot, width, color);
    p.FillCircle(knee, width / 2, color);
    p.FillCircle(foot, width * 0.62f, color);
}

}  // namespace

void LoadingUiRunner::Update() {
    phase_ += time().DeltaTime() * stepsPerSecond * 0.5f;
    phase_ -= std::floor(phase_);
}

void LoadingUiRunner::Populate(UiPainter& painter) {
    const Rect r = rectTransform().LocalRect();
    if (kind == Kind::Courier) {
        DrawCourier(painter, r);
    } else {
        DrawSpider(painter, r);
    }
}

void LoadingUiRunner::DrawCourier(UiPainter& p, const Rect& r) const {
    const float u = r.height / 100;  // drawn on a 100-unit-high figure
    const float a = phase_ * kTau;
    const float bob = std::abs(std::sin(a)) * 4 * u;
    const float cx = r.x + r.width / 2;
    const float feet = r.y;
    const Color ink = UiStyle::Ink;
    const Color dark = Darker(body, 0.78f);

    p.FillEllipse({cx, feet + 2 * u}, {24 * u, 4 * u}, {0, 0, 0, 0.18f});
    // Back leg and arm first, so the near ones draw over the body.
    const Vector2 hip{cx, feet + 34 * u + bob};
    Limb(p, hip, 17 * u, 17 * u, -std::sin(a) * 0.9f, 0.5f + 0.4f * std::cos(a), 9 * u, dark);
    Limb(p, hip + Vector2{0, 30 * u}, 14 * u, 13 * u, std::sin(a) * 1.0f, -0.9f, 7 * u, dark);
    // A scarf streaming back in the wind of the run.
    const float flap = std::sin(a * 2) * 4 * u;
    const Vector2 scarf[] = {{cx - 4 * u, feet + 74 * u + bob}, {cx - 40 * u, feet + 70 * u + bob + flap},
                             {cx - 36 * u, feet + 62 * u + bob + flap}, {cx - 4 * u, feet + 66 * u + bob}};
    p.FillConvex(scarf, UiStyle::Accent);
    // A round body leaning into the run, with a face looking ahead.
    p.FillEllipse({cx, feet + 58 * u + bob}, {22 * u, 27 * u}, body);
    p.FillEllipse({cx - 6 * u, feet + 52 * u + bob}, {10 * u, 16 * u}, {1, 1, 1, 0.16f});
    p.FillRoundedRect({cx - 8 * u, feet + 64 * u + bob, 20 * u, 7 * u}, 3.5f * u, UiStyle::Accent);
    p.FillCircle({cx + 12 * u, feet + 72 * u + bob}, 4.2f * u, {1, 1, 1, 1});
    p.FillCircle({cx + 13.5f * u, feet + 72 * u + bob}, 2.2f * u, ink);
    p.StrokeLine({cx + 9 * u, feet + 60 * u + bob}, {cx + 17 * u, feet + 61 * u + bob}, 2.4f * u, ink);
    // A cap with its peak forward.
    p.FillEllipse({cx - 1 * u, feet + 83 * u + bob}, {18 * u, 8 * u}, UiStyle::Accent);
    p.FillRoundedRect({cx + 6 * u, feet + 79 * u + bob, 20 * u, 5 * u}, 2.5f * u, Darker(UiStyle::Accent, 0.85f));
    Limb(p, hip, 17 * u, 17 * u, std::sin(a) * 0.9f, 0.5f - 0.4f * std::cos(a), 9 * u, body);
    Limb(p, hip + Vector2{0, 30 * u}, 14 * u, 13 * u, -std::sin(a) * 1.0f, -0.9f, 7 * u, body);
}

void LoadingUiRunner::DrawSpider(UiPainter& p, const Rect& r) const {
    const float u = r.height / 100;
    const float a = phase_ * kTau;
    const float cx = r.x + r.width / 2;
    const float feet = r.y;
    const float bob = std::abs(std::sin(2 * a)) * 3 * u;
    const Vector2 center{cx, feet + 40 * u + bob};
    const Color legColor = Darker(body, 0.7f);

    p.FillEllipse({cx, feet + 2 * u}, {44 * u, 5 * u}, {0, 0, 0, 0.18f});
    // Four legs a side, alternating pairs stepping; each reaches out, up over a knee, down to the ground.
    for (int i = 0; i < 4; ++i) {
        const float spread = (static_cast<float>(i) - 1.5f) * 14 * u;
        const float step = std::sin(a + (i % 2 == 0 ? 0.0f : std::numbers::pi_v<float>));
        for (int side = -1; side <= 1; side += 2) {
            const float s = static_cast<float>(side);
            const Vector2 root = center + Vector2{spread * 0.35f, -4 * u};
            const Vector2 knee = root + Vector2{s * 22 * u + spread * 0.6f + step * 6 * u, 20 * u - std::abs(spread) * 0.2f};
            const float lift = std::max(0.0f, step * s) * 8 * u;
            const Vector2 foot{cx + s * 40 * u + spread * 0.9f + step * 10 * u, feet + 2 * u + lift};
            const Color c = side < 0 ? Darker(legColor, 0.85f) : legColor;
            p.StrokeLine(root, knee, 6 * u, c);
            p.StrokeLine(knee, foot, 5 * u, c);
            p.FillCircle(knee, 3 * u, c);
        }
    }
    // The abdomen behind, the head in front, looking where it runs.
    p.FillEllipse(center + Vector2{-16 * u, 6 * u}, {26 * u, 21 * u}, body);
    p.FillEllipse(center + Vector2{-22 * u, 13 * u}, {10 * u, 6 * u}, {1, 1, 1, 0.16f});
    p.FillEllipse(center + Vector2{14 * u, 0}, {17 * u, 15 * u}, Darker(body, 0.9f));
    for (float dy : {5.0f, -2.0f}) {
        p.FillCircle(center + Vector2{22 * u, dy * u}, 4.6f * u, {1, 1, 1, 1});
        p.FillCircle(center + Vector2{23.5f * u, dy * u}, 2.4f * u, UiStyle::Ink);
    }
}

}  // namespace rg
