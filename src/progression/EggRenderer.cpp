#include "progression/EggRenderer.h"

#include "progression/Egg.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace rg {

using platform::Color;
using platform::Vector2;
using P = platform::SpriteLibrary::Palette;

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
const Color kOutline = Color::Hex(0x5C4033);
const Color kShadow{0, 0, 0, 0.22f};

Vector2 Turn(Vector2 v, float rotation) {
    const float c = std::cos(rotation), s = std::sin(rotation);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// An egg narrowing toward the top, turned by `rotation` around its bottom; convex, so one fill
// draws it.
std::vector<Vector2> Outline(Vector2 center, Vector2 radii, float rotation) {
    constexpr int kPoints = 36;
    std::vector<Vector2> points;
    points.reserve(kPoints);
    const Vector2 pivot{0, -radii.y};
    for (int i = 0; i < kPoints; ++i) {
        const float a = kTau * static_cast<float>(i) / kPoints;
        const float up = std::sin(a);
        const float narrow = up > 0 ? 1.0f - 0.18f * up : 1.0f;
        const Vector2 local{std::cos(a) * radii.x * narrow, up * radii.y};
        points.push_back(center + pivot + Turn(local - pivot, rotation));
    }
    return points;
}

}  // namespace

void EggRenderer::Draw(platform::WorldPainter& p) {
    const Egg* egg = GetComponent<Egg>();
    const bool lying = !egg || !egg->IsCollecting();
    const float t = static_cast<float>(scene().time().GameTime());
    // A slow rock on the ground; still while it flies.
    const float rock = lying ? 0.12f * std::sin(t * 5.0f) * std::max(0.0f, std::sin(t * 1.3f)) : 0.0f;
    const Vector2 c{0, 0};
    const Vector2 pivot{0, -radii.y};

    if (lying) p.FillEllipse(c + pivot + Vector2{0, -0.02f}, {radii.x * 1.1f, radii.y * 0.22f}, kShadow);

    const float line = radii.x * 0.12f;
    p.FillConvex(Outline(c, {radii.x + line, radii.y + line}, rock), kOutline);
    p.FillConvex(Outline(c, radii, rock), P::CreamDark);
    // The lit face, pulled up and left, leaves a darker rim on the shaded side.
    p.FillConvex(Outline(c + Vector2{-radii.x * 0.06f, radii.y * 0.05f}, radii * 0.9f, rock), P::Cream);

    struct Spot {
        Vector2 at;  // fractions of the radii
        float size;  // fraction of the width
    };
    constexpr Spot kSpots[] = {{{-0.35f, -0.3f}, 0.14f}, {{0.3f, -0.45f}, 0.1f}, {{0.25f, 0.1f}, 0.12f},
                               {{-0.28f, 0.35f}, 0.08f}, {{0.05f, 0.6f}, 0.07f}};
    for (const Spot& spot : kSpots) {
        const Vector2 local{spot.at.x * radii.x, spot.at.y * radii.y};
        p.FillCircle(c + pivot + Turn(local - pivot, rock), radii.x * spot.size, P::Speckle);
    }
    const Vector2 shine{-0.4f * radii.x, 0.45f * radii.y};
    p.FillEllipse(c + pivot + Turn(shine - pivot, rock), {radii.x * 0.16f, radii.y * 0.13f}, P::Shine);
}

}  // namespace rg
