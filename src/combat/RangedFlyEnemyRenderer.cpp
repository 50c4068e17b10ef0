/*
 * Paints the bat from flat shapes, with no sprites and no state kept between draws. `CurrentPose`
 * turns the skeleton's animation name and time into a pose, and `Draw` turns the pose into a wing
 * lift and a body offset that place the shapes. Later shapes cover earlier ones, so the order of
 * the calls matters.
 */
#include "combat/RangedFlyEnemyRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace rg {

using platform::Color;
using platform::Vector2;
using platform::WorldPainter;

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

const Color kBody = Color::Hex(0x4A4E69);
const Color kBodyDark = Color::Hex(0x2E3A59);
const Color kWing = Color::Hex(0x6D597A);
const Color kWingBone = Color::Hex(0x2E3A59);
const Color kEye = Color::Hex(0xF2B134);
const Color kMouth = Color::Hex(0xE76F51);
const Color kFang = Color::Hex(0xFDF6E3);
const Color kDead = Color::Hex(0x8D99AE);

// Averages each channel with `kDead` and keeps the alpha: a red of 0x4A meets 0x8D at about 0x6B.
Color Grey(Color c, bool dead) { return dead ? Color{(c.r + kDead.r) / 2, (c.g + kDead.g) / 2, (c.b + kDead.b) / 2, c.a} : c; }

// One wing as a fan of three points from the shoulder; `side` is -1 left, 1 right.
void Wing(WorldPainter& p, Vector2 at, float side, float lift, Color skin, Color bone) {
    const Vector2 shoulder = at + Vector2{0.18f * side, 0.08f};
    // `lift` moves the tip most and the lower point least, so the wing bends out from a fixed
    // shoulder. Relative to `at`, the tip's height runs from -0.45 at lift -1 to 0.65 at lift 1.
    const Vector2 tip = at + Vector2{0.95f * side, 0.1f + lift * 0.55f};
    const Vector2 mid = at + Vector2{0.62f * side, -0.2f + lift * 0.3f};
    const Vector2 low = at + Vector2{0.3f * side, -0.3f + lift * 0.1f};
    // The two triangles share the edge from shoulder to mid, so the wing has no gap at any lift.
    const std::array<Vector2, 3> outer{shoulder, tip, mid};
    const std::array<Vector2, 3> inner{shoulder, mid, low};
    p.FillConvex(outer, skin);
    p.FillConvex(inner, skin);
    p.StrokeLine(shoulder, tip, 0.05f, bone);
    p.StrokeLine(shoulder, mid, 0.035f, bone);
}

}  // namespace

RangedFlyEnemyRenderer::Pose RangedFlyEnemyRenderer::CurrentPose() const {
    Pose pose;
    const platform::SkeletonComponent* body = skeleton.Get();
    if (!body) return pose;
    const std::string& name = body->AnimationName();
    // Stays 1 when the animation is unknown or has no positive length, which keeps the division
    // below valid.
    float length = 1;
    if (const auto& data = body->skeletonData()) {
        if (const auto* animation = data->FindAnimation(name); animation && animation->length > 0) {
            length = animation->length;
        }
        const nlohmann::json& look = data->Look();
        const auto poses = look.find("poses");
        // The key must be known to exist first: `[]` on a const JSON object does not insert a
        // missing one.
        if (poses != look.end() && poses->is_object() && poses->contains(name)) {
            const nlohmann::json& entry = (*poses)[name];
            // Each value is tested for its type, so a missing or mistyped entry keeps the default
            // of `Pose`.
            if (auto it = entry.find("flap"); it != entry.end() && it->is_number()) pose.flap = it->get<float>();
            if (auto it = entry.find("attack"); it != entry.end() && it->is_boolean()) pose.attack = it->get<bool>();
            if (auto it = entry.find("dead"); it != entry.end() && it->is_boolean()) pose.dead = it->get<bool>();
        }
    }
    // A time past the end holds at 1, so a finished animation keeps its last pose.
    pose.phase = std::clamp(body->AnimationTime() / length, 0.0f, 1.0f);
    return pose;
}

void RangedFlyEnemyRenderer::Draw(WorldPainter& p) {
    const Pose pose = CurrentPose();
    // With `flap` 1 the wings are up at a quarter, level at half and down at three quarters. A
    // whole number of beats ends where it began, so a looping flight does not jump.
    float lift = std::sin(pose.phase * pose.flap * kTau);
    // Opposite in sign to the lift: the body sinks as the wings rise.
    float bob = -0.06f * lift;
    if (pose.attack) {
        // Wings thrown back while the shot builds, snapping forward at the release.
        lift = pose.phase < 0.55f ? 0.9f : -0.6f;
        bob = pose.phase < 0.55f ? 0.05f : -0.04f;
    }
    // Comes after the attack case so that death wins if a pose sets both. The body sinks from 0 to
    // -0.4 over the animation.
    if (pose.dead) {
        lift = -0.8f;
        bob = -0.4f * pose.phase;
    }
    const Color wing = Grey(kWing, pose.dead);
    const Color bone = Grey(kWingBone, pose.dead);
    // Drawn without `bob`, so the shadow stays put while the body moves; it vanishes on death.
    p.FillEllipse({0, -0.55f}, {0.35f, 0.07f}, Color{0, 0, 0, pose.dead ? 0.0f : 0.18f});
    const Vector2 up{0, bob};
    p.FillCircle(up + Vector2{-0.12f, 0.3f}, 0.09f, Grey(kBodyDark, pose.dead));  // ears
    p.FillCircle(up + Vector2{0.12f, 0.3f}, 0.09f, Grey(kBodyDark, pose.dead));
    Wing(p, up, -1, lift, wing, bone);
    Wing(p, up, 1, lift, wing, bone);
    // Body and head go over the wings and ears, hiding where they join.
    p.FillEllipse(up + Vector2{0, 0}, {0.24f, 0.3f}, Grey(kBody, pose.dead));
    p.FillCircle(up + Vector2{0, 0.16f}, 0.17f, Grey(kBody, pose.dead));
    if (pose.dead) {
        // Two crosses replace the eyes, and the early return leaves out the mouth and fangs.
        p.StrokeLine(up + Vector2{-0.11f, 0.2f}, up + Vector2{-0.03f, 0.12f}, 0.03f, kBodyDark);
        p.StrokeLine(up + Vector2{-0.11f, 0.12f}, up + Vector2{-0.03f, 0.2f}, 0.03f, kBodyDark);
        p.StrokeLine(up + Vector2{0.03f, 0.2f}, up + Vector2{0.11f, 0.12f}, 0.03f, kBodyDark);
        p.StrokeLine(up + Vector2{0.03f, 0.12f}, up + Vector2{0.11f, 0.2f}, 0.03f, kBodyDark);
        return;
    }
    p.FillCircle(up + Vector2{-0.07f, 0.18f}, 0.04f, kEye);
    p.FillCircle(up + Vector2{0.07f, 0.18f}, 0.04f, kEye);
    if (pose.attack) {
        p.FillEllipse(up + Vector2{0, 0.07f}, {0.07f, 0.05f}, kMouth);
    }
    // Drawn after the mouth so the fangs lie over it.
    const std::array<Vector2, 3> fangL{up + Vector2{-0.05f, 0.08f}, up + Vector2{-0.02f, 0.08f}, up + Vector2{-0.035f, 0.03f}};
    const std::array<Vector2, 3> fangR{up + Vector2{0.02f, 0.08f}, up + Vector2{0.05f, 0.08f}, up + Vector2{0.035f, 0.03f}};
    p.FillConvex(fangL, kFang);
    p.FillConvex(fangR, kFang);
}

}  // namespace rg
