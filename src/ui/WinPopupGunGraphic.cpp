/*
 * Paints a gun from flat polygons, posed afresh on every Populate from the skeleton's current
 * animation name and time. The shapes are written in gun space and pass through one Pose, so
 * recoil, droop and mirroring move the whole gun together. Later shapes cover earlier ones:
 * shadow, stock and grip, body, barrel, then flash or smoke. The graphic keeps no animation state
 * of its own.
 */
#include "ui/WinPopupGunGraphic.h"

#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace rg {

namespace {

using platform::Color;
using platform::Vector2;

constexpr float kPi = std::numbers::pi_v<float>;
// These lengths serve both as animation durations and as the cycle lengths in Populate, which
// keeps the drawing in step with the skeleton.
constexpr float kWinBeat = 0.8f;
constexpr float kLoseSway = 2.4f;

// Blends towards a slightly darkened average of the channels and keeps alpha. Pure red at amount
// 0.6 becomes about (0.56, 0.16, 0.16); amount 0 leaves the colour as it is.
Color Grey(Color c, float amount) {
    const float g = (c.r + c.g + c.b) / 3 * 0.8f;
    return Color::Lerp(c, {g, g, g, c.a}, amount);
}
// Factors above 1 lighten, as for the top strip of the body, hence the cap at 1.
Color Darker(Color c, float f) { return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a}; }

// Gun space: x along the barrel from the grip, y up; mapped into the node by a turn and a shift.
struct Pose {
    float angle = 0;  // degrees
    Vector2 shift;
    bool mirrored = false;
    Vector2 operator()(Vector2 p) const {
        const float a = angle * kPi / 180;
        const float c = std::cos(a), s = std::sin(a);
        Vector2 q{p.x * c - p.y * s + shift.x, p.x * s + p.y * c + shift.y};
        // Mirroring comes last, so it flips the turn and the shift too: a positive angle raises
        // either gun's barrel, and recoil pushes either one backwards.
        if (mirrored) q.x = -q.x;
        return q;
    }
};

// Corners must go round the outline in order and form a convex shape.
void Quad(platform::UiPainter& p, const Pose& pose, Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color) {
    const Vector2 points[] = {pose(a), pose(b), pose(c), pose(d)};
    p.FillConvex(points, color);
}
void Box(platform::UiPainter& p, const Pose& pose, float x0, float y0, float x1, float y1, Color color) {
    Quad(p, pose, {x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, color);
}

}  // namespace

std::shared_ptr<const platform::SkeletonData> WinPopupGunGraphic::SkeletonDataOfGuns() {
    // Built on the first call and then shared by every gun; the names are the ones Populate
    // compares against.
    static const auto data = std::make_shared<const platform::SkeletonData>(
        "resultGun", std::vector<platform::AnimationData>{{kWin, kWinBeat, true, {}}, {kLose, kLoseSway, true, {}}});
    return data;
}

void WinPopupGunGraphic::Awake() {
    Graphic::Awake();
    raycastTarget = false;
}

void WinPopupGunGraphic::Populate(platform::UiPainter& painter) {
    // Without a skeleton, or with another animation, both flags are false and the gun takes the
    // resting pose at the end of the chain.
    const bool losing = skeleton && skeleton->AnimationName() == kLose;
    const bool winning = skeleton && skeleton->AnimationName() == kWin;
    const float time = skeleton ? skeleton->AnimationTime() : 0;

    Pose pose;
    pose.mirrored = mirrored;
    float kick = 0, flash = 0;
    if (winning) {
        const float t = std::fmod(time, kWinBeat) / kWinBeat;
        // Recoil climbs to 1 over the first 12% of the beat, then falls to 0 at 62% and rests. At
        // t = 0.37 kick is 0.5, which gives an angle of 29 degrees and a shift of (-11, 4).
        kick = t < 0.12f ? t / 0.12f : std::max(0.0f, 1 - (t - 0.12f) / 0.5f);
        // The flash is brightest as the beat starts and gone after 18% of it, 0.144 seconds.
        flash = t < 0.18f ? 1 - t / 0.18f : 0;
        pose.angle = 24 + 10 * kick;
        pose.shift = {-22 * kick, 8 * kick};
    } else if (losing) {
        const float t = std::fmod(time, kLoseSway) / kLoseSway;
        // Sways between -36 and -28 degrees; a whole sine per cycle makes the loop join without a
        // jump.
        pose.angle = -32 + 4 * std::sin(t * 2 * kPi);
        pose.shift = {0, -10};
    } else {
        pose.angle = 10;
    }

    const float grey = losing ? 0.6f : 0;
    const Color face = Grey(body, grey);
    const Color dark = Darker(face, 0.62f);
    const Color ink = Grey(Color::Hex(0x2B2D42), grey);
    const Color gold = Grey(trim, grey);
    const Color shine{1, 1, 1, losing ? 0.15f : 0.35f};

    // Shadow under the whole gun, for depth.
    Pose shadow = pose;
    // The shift is applied after the turn, so the shadow falls straight down at any gun angle.
    shadow.shift = pose.shift + Vector2{0, -10};
    const Color shade{0, 0, 0, 0.22f};
    Box(painter, shadow, -130, 20, 120, 104, shade);
    Box(painter, shadow, 100, 38, 262, 86, shade);

    // Stock, grip and trigger guard.
    Quad(painter, pose, {-138, 26}, {-60, 18}, {-60, 96}, {-138, 78}, ink);
    Quad(painter, pose, {-130, 34}, {-64, 28}, {-64, 88}, {-130, 72}, dark);
    Quad(painter, pose, {-40, 14}, {16, 14}, {-2, -86}, {-58, -86}, ink);
    Quad(painter, pose, {-32, 14}, {8, 14}, {-8, -76}, {-48, -76}, dark);
    Quad(painter, pose, {12, 14}, {40, 14}, {36, -28}, {22, -28}, ink);

    // Body with its top rail and a gold band.
    Box(painter, pose, -72, 8, 124, 108, ink);
    Box(painter, pose, -64, 16, 116, 100, face);
    Box(painter, pose, -64, 76, 116, 100, Darker(face, 1.12f));
    Box(painter, pose, -50, 86, 80, 94, shine);
    Box(painter, pose, 40, 16, 58, 100, gold);
    Box(painter, pose, -30, 100, 40, 124, ink);
    Box(painter, pose, -24, 104, 34, 118, gold);

    // The rail barrel: coils along it and a wide muzzle.
    Box(painter, pose, 116, 34, 250, 90, ink);
    Box(painter, pose, 116, 42, 250, 82, Darker(face, 0.85f));
    for (int i = 0; i < 3; ++i) {
        // Coils start at 138, 174 and 210, and the last ends at 226, short of the muzzle at 248.
        const float x = 138 + 36 * static_cast<float>(i);
        Box(painter, pose, x, 30, x + 16, 94, gold);
    }
    Box(painter, pose, 248, 22, 282, 102, ink);
    Box(painter, pose, 254, 30, 276, 94, face);

    // A point 18 units beyond the muzzle at its mid height, taken through the pose so that flash
    // and smoke follow the barrel.
    const Vector2 muzzle = pose({300, 62});
    if (flash > 0) {
        // A star-shaped flash and a ring of sparks.
        const float r = 34 + 40 * flash;
        painter.FillCircle(muzzle, r * 0.9f, {1, 0.95f, 0.6f, 0.5f * flash});
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * kPi / 4 + (mirrored ? kPi : 0);
            const Vector2 d{std::cos(a), std::sin(a)};
            painter.StrokeLine(muzzle + d * (r * 0.4f), muzzle + d * (r * 1.3f), 10 * flash, {1, 0.85f, 0.3f, flash});
        }
        painter.FillCircle(muzzle, r * 0.45f, {1, 1, 0.9f, flash});
    }
    if (losing) {
        // Three puffs rising from the muzzle, each fading as it climbs.
        for (int i = 0; i < 3; ++i) {
            // The puffs are a third of a cycle apart. A puff wraps to the start when its alpha has
            // reached 0, so the jump is not seen.
            const float t = std::fmod(time / kLoseSway + static_cast<float>(i) / 3, 1.0f);
            // The offset is added after the pose, so smoke rises straight up although the barrel
            // droops; that is why the sideways drift needs its own mirroring.
            const Vector2 at = muzzle + Vector2{(mirrored ? -1.0f : 1.0f) * (10 + 30 * t) * std::sin(t * kPi * 2), 20 + 150 * t};
            painter.FillCircle(at, 16 + 26 * t, {0.75f, 0.75f, 0.8f, 0.5f * (1 - t)});
        }
    }
}

}  // namespace rg
