/*
 * Draws the train from plain shapes, using the skeleton animation only as a source of a name and a
 * time. CurrentPose turns these into flags and a phase from 0 to 1, and Draw derives the tint
 * strengths soot_, flash_ and char_ from them. Tint reads those three members, so Draw must set
 * them before any part is painted. The layers go from back to front: shadow and wheels, spokes and
 * rod, then the body with wagon and locomotive. Coordinates are relative to the train, with y = 0
 * at the bottom of the wheels.
 */
#include "train/TrainRenderer.h"

#include "platform/GameObject.h"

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

// Base colours, most of them passed through Tint when used. kSoot and kCharred are also the
// colours that Tint blends towards.
const Color kInk = Color::Hex(0x2E3A59);
const Color kInkSoft = Color::Hex(0x4A4E69);
const Color kCoral = Color::Hex(0xE76F51);
const Color kCoralDark = Color::Hex(0xC4553A);
const Color kTeal = Color::Hex(0x2A9D8F);
const Color kTealDark = Color::Hex(0x21867A);
const Color kGold = Color::Hex(0xF2B134);
const Color kCream = Color::Hex(0xFDF6E3);
const Color kSteel = Color::Hex(0x8D99AE);
const Color kSoot = Color::Hex(0x3D3436);
const Color kCharred = Color::Hex(0x2B2628);

constexpr float kBigWheel = 0.42f;
constexpr float kSmallWheel = 0.3f;

// A missing key, a value that is not a boolean, or a `pose` that is not an object gives `fallback`
// instead of throwing.
bool Flag(const nlohmann::json& pose, const char* key, bool fallback) {
    auto it = pose.find(key);
    return it != pose.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

const std::array<float, 4> kWagonWheels = {-2.95f, -2.35f, -1.25f, -0.65f};
const std::array<float, 2> kDrivers = {1.3f, 2.25f};
constexpr float kPilotWheel = 3.1f;

// Calls `wheel(centre, radius, turn)` for each wheel, the turn relative to the drivers'.
template <class Fn> void EachWheel(Fn&& wheel) {
    // Each centre is one radius above y = 0, so wheels of both sizes touch the same line. The
    // small ones turn 1.4 times as fast because 0.42 / 0.3 = 1.4, which gives equal speed at the
    // rims.
    for (float x : kWagonWheels) wheel(Vector2{x, kSmallWheel}, kSmallWheel, 1.4f);
    for (float x : kDrivers) wheel(Vector2{x, kBigWheel}, kBigWheel, 1.0f);
    wheel(Vector2{kPilotWheel, kSmallWheel}, kSmallWheel, 1.4f);
}

// A wheel's round parts. Its spokes and axle are the rim's colour, so the axle may come before
// the spokes.
void WheelDisc(WorldPainter& p, Vector2 center, float radius, Color rim, Color hub) {
    // Painted from the outside in: the hub colour covers the middle of the first disc and leaves a
    // rim 0.22 of the radius wide.
    p.FillCircle(center, radius, rim);
    p.FillCircle(center, radius * 0.78f, hub);
    p.FillCircle(center, radius * 0.2f, rim);
}

void WheelSpokes(WorldPainter& p, Vector2 center, float radius, float angle, Color rim) {
    // Each stroke runs through the centre, so three of them, 60 degrees apart, look like six
    // spokes.
    for (int i = 0; i < 3; ++i) {
        const float a = angle + i * kTau / 6;
        const Vector2 d{std::cos(a) * radius * 0.74f, std::sin(a) * radius * 0.74f};
        p.StrokeLine(center - d, center + d, radius * 0.16f, rim);
    }
}

}  // namespace

// Without a skeleton component the default pose is returned. The flags come from the skeleton's
// "poses" table when it lists the animation, otherwise from the name.
TrainRenderer::Pose TrainRenderer::CurrentPose() const {
    Pose pose;
    const platform::SkeletonAnimation* body = skeleton.Get();
    if (!body) return pose;
    const std::string& name = body->AnimationName();
    const float seconds = body->AnimationTime();
    // Stays 1 for an unknown or zero-length animation, so the division below is never by zero.
    float length = 1;
    if (const auto& data = body->skeletonData()) {
        if (const auto* animation = data->FindAnimation(name); animation && animation->length > 0) {
            length = animation->length;
        }
        const nlohmann::json& look = data->Look();
        const auto poses = look.find("poses");
        if (poses != look.end() && poses->is_object() && poses->contains(name)) {
            const nlohmann::json& entry = (*poses)[name];
            pose.moving = Flag(entry, "moving", false);
            pose.damaged = Flag(entry, "damaged", false);
            pose.hit = Flag(entry, "hit", false);
            pose.broken = Flag(entry, "broken", false);
        } else {
            // Going by name, "Move2" is moving and damaged while "Idle1" is neither. Hit and
            // broken keep their defaults here, so those looks need an entry in the table.
            pose.moving = name.find("Move") != std::string::npos;
            pose.damaged = name.find('2') != std::string::npos;
        }
    }
    pose.seconds = seconds;
    // For example, 0.3 s into a 1.2 s animation gives 0.25; past the end the phase holds at 1.
    pose.phase = std::clamp(seconds / length, 0.0f, 1.0f);
    return pose;
}

// Blends in turn, so the hit flash lies over soot and charring. With soot_ at 0.3, a red of 231
// moves towards soot's 61 and becomes 180. The base alpha is put back last, so tinting never
// changes transparency.
Color TrainRenderer::Tint(Color base) const {
    Color c = Color::Lerp(base, kSoot, soot_);
    c = Color::Lerp(c, kCharred, char_);
    c = Color::Lerp(c, Color{1, 1, 1, c.a}, flash_);
    c.a = base.a;
    return c;
}

void TrainRenderer::Draw(WorldPainter& painter) {
    const Pose pose = CurrentPose();
    soot_ = pose.damaged ? 0.3f : 0.0f;
    // The flash is strongest on the first frame and fades evenly: 0.65 at the start, 0.325
    // halfway, 0 at the end.
    flash_ = pose.hit ? 0.65f * (1 - pose.phase) : 0.0f;
    // Charring reaches its full 0.55 at phase 0.625 and then stays.
    char_ = pose.broken ? 0.55f * std::min(1.0f, pose.phase * 1.6f) : 0.0f;

    // Riding: two bobs a loop; standing: one slow breath. A hit or a break shudders.
    float bob = pose.moving ? 0.05f * std::sin(kTau * 2 * pose.phase) : 0.012f * std::sin(kTau * pose.phase);
    float shudder = 0;
    // The swing runs on seconds, not phase, so it shakes about 11 times a second however long the
    // animation is; only its fading follows the phase.
    if (pose.hit) shudder = 0.07f * (1 - pose.phase) * std::sin(pose.seconds * 70);
    // Comes after the hit, so a break wins if both flags are set. The body sinks by 0.14, reaching
    // the bottom at about phase 0.71, and stays down.
    if (pose.broken) {
        shudder = 0.06f * (1 - pose.phase) * std::sin(pose.seconds * 80);
        bob = -0.14f * std::min(1.0f, pose.phase * 1.4f);
    }

    const Vector2 body{shudder, bob};
    // In these poses flash_ and char_ are 0, so underside and body look different only by
    // `damaged`, the one flag passed along with the offset. Anything in DrawUnderside or DrawBody
    // that came to depend on the phase or on `moving` would not be covered by that flag.
    if (!pose.hit && !pose.broken) {
        // No shudder: the underside stays put.
        underside_.Draw(painter, {0, 0}, pose.damaged, [&](WorldPainter& p) { DrawUnderside(p, pose, {0, 0}); });
        // Spokes and rod turn with the phase, so they are painted directly, between the underside
        // and the body that overlaps them.
        DrawSpokes(painter, pose, {0, 0});
        body_.Draw(painter, body, pose.damaged, [&](WorldPainter& p) { DrawBody(p, pose, {0, 0}); });
        return;
    }
    // The tints now change with the phase, so every part is painted directly. Wheels take only the
    // sideways shudder and stay on the rails while the body sinks.
    DrawUnderside(painter, pose, {shudder, 0});
    DrawSpokes(painter, pose, {shudder, 0});
    DrawBody(painter, pose, body);
}

void TrainRenderer::DrawUnderside(WorldPainter& p, const Pose& pose, Vector2 shift) {
    // The shadow takes neither `shift` nor tint: it stays still on the ground while the wheels
    // shake.
    p.FillEllipse({0, 0.03f}, {3.9f, 0.16f}, Color{0, 0, 0, 0.22f});
    const Color rim = Tint(kInk);
    const Color hub = Tint(pose.damaged ? kInkSoft : kSteel);
    EachWheel([&](Vector2 center, float radius, float) { WheelDisc(p, center + shift, radius, rim, hub); });
}

void TrainRenderer::DrawSpokes(WorldPainter& p, const Pose& pose, Vector2 shift) {
    // Wheels turn backwards (clockwise) as the train rolls to the right: one turn per loop.
    const float angle = pose.moving ? -kTau * pose.phase : 0.0f;
    const Color rim = Tint(kInk);
    EachWheel([&](Vector2 center, float radius, float turn) { WheelSpokes(p, center + shift, radius, angle * turn, rim); });
    // The connecting rod rides the driver pins.
    const Vector2 pin{std::cos(angle) * 0.24f, std::sin(angle) * 0.24f};
    // Both pins have the same offset from their wheel centres, so the rod stays level while it
    // circles. At phase 0.25 the angle is -90 degrees and both pins are 0.24 below the centres, at
    // y = 0.18.
    const Vector2 a = Vector2{kDrivers[0], kBigWheel} + shift + pin;
    const Vector2 b = Vector2{kDrivers[1], kBigWheel} + shift + pin;
    p.StrokeLine(a, b, 0.09f, Tint(kGold));
    p.FillCircle(a, 0.06f, Tint(kInk));
    p.FillCircle(b, 0.06f, Tint(kInk));
}

void TrainRenderer::DrawBody(WorldPainter& p, const Pose& pose, Vector2 s) {
    // The coupling between the two cars.
    p.FillRect(Vector2{0.0f, 0.72f} + s, {0.6f, 0.12f}, Tint(kInk));
    // The cars come after the coupling and cover its ends. In both, later shapes cover earlier
    // ones, so the order of calls is the depth.
    DrawWagon(p, pose, s);
    DrawLocomotive(p, pose, s);
}

void TrainRenderer::DrawWagon(WorldPainter& p, const Pose& pose, Vector2 s) {
    p.FillRect(Vector2{-1.8f, 0.72f} + s, {3.25f, 0.26f}, Tint(kInk));
    p.FillRoundedRect(Vector2{-1.8f, 1.36f} + s, {3.1f, 1.05f}, 0.12f, Tint(kTeal));
    for (int i = 0; i < 5; ++i) {
        const float x = -3.05f + i * 0.62f;
        p.FillRect(Vector2{x, 1.36f} + s, {0.06f, 0.92f}, Tint(kTealDark));
    }
    p.FillRect(Vector2{-1.8f, 1.92f} + s, {3.3f, 0.14f}, Tint(kInkSoft));
    p.FillRect(Vector2{-1.8f, 0.9f} + s, {3.1f, 0.1f}, Tint(kTealDark));
    // The gun mount: a pedestal and a turntable ring.
    const Vector2 base = Vector2{kGunMount.x, 2.0f} + s;
    // The corners go round the outline in order, 1.1 wide at the foot and 0.7 at the top. Only x
    // follows kGunMount; the height of 2.0 is fixed, so raising the mount constant means changing
    // it here too.
    const Vector2 pedestal[] = {base + Vector2{-0.55f, 0}, base + Vector2{0.55f, 0}, base + Vector2{0.35f, 0.22f},
                                base + Vector2{-0.35f, 0.22f}};
    p.FillConvex(pedestal, Tint(kInkSoft));
    p.FillEllipse(base + Vector2{0, 0.25f}, {0.46f, 0.12f}, Tint(kInk));
    p.FillEllipse(base + Vector2{0, 0.27f}, {0.3f, 0.07f}, Tint(kSteel));
    // Damage marks go on last to lie over the finished wagon. The cracks and the scorch skip Tint,
    // so a hit flash does not whiten them.
    if (pose.damaged) {
        p.FillRect(Vector2{-2.42f, 1.3f} + s, {0.5f, 0.7f}, Tint(kSoot));  // a stove-in plank
        p.StrokeLine(Vector2{-1.0f, 1.8f} + s, Vector2{-0.8f, 1.45f} + s, 0.05f, kCharred);
        p.StrokeLine(Vector2{-0.8f, 1.45f} + s, Vector2{-0.95f, 1.1f} + s, 0.05f, kCharred);
        p.FillEllipse(Vector2{-3.0f, 1.75f} + s, {0.35f, 0.18f}, Color{0.1f, 0.08f, 0.08f, 0.35f});
    }
}

void TrainRenderer::DrawLocomotive(WorldPainter& p, const Pose& pose, Vector2 s) {
    p.FillRect(Vector2{1.85f, 0.72f} + s, {3.35f, 0.28f}, Tint(kInk));
    // The cowcatcher.
    const Vector2 plow[] = {Vector2{3.45f, 0.95f} + s, Vector2{3.45f, 0.42f} + s, Vector2{4.0f, 0.42f} + s};
    p.FillConvex(plow, Tint(kInkSoft));
    // Boiler with its bands, smokebox door and dome.
    p.FillRoundedRect(Vector2{2.25f, 1.32f} + s, {2.4f, 0.96f}, 0.42f, Tint(kCoral));
    for (float x : {1.65f, 2.35f, 3.0f}) p.FillRect(Vector2{x, 1.32f} + s, {0.09f, 0.92f}, Tint(kGold));
    p.FillCircle(Vector2{3.42f, 1.32f} + s, 0.46f, Tint(kInk));
    p.FillCircle(Vector2{3.46f, 1.32f} + s, 0.2f, Tint(kInkSoft));
    p.FillEllipse(Vector2{2.1f, 1.83f} + s, {0.3f, 0.2f}, Tint(kGold));
    // The cab.
    p.FillRoundedRect(Vector2{0.78f, 1.62f} + s, {1.15f, 1.62f}, 0.08f, Tint(kCoralDark));
    p.FillRoundedRect(Vector2{0.78f, 2.5f} + s, {1.4f, 0.2f}, 0.08f, Tint(kInk));
    p.FillRoundedRect(Vector2{0.8f, 1.95f} + s, {0.62f, 0.52f}, 0.06f, Tint(pose.damaged ? kInkSoft : kCream));
    // The chimney; a breaking train loses it.
    Vector2 chimney = Vector2{kChimneyTop.x, 2.08f} + s;
    // Stack and cap are both placed from `chimney`, so they fall as one piece, forwards and down.
    // The fall ends at about phase 0.56; at 0.25 it has covered 45 percent, an offset of about
    // (0.16, -0.41).
    if (pose.broken) chimney += Vector2{0.35f, -0.9f} * std::min(1.0f, pose.phase * 1.8f);
    p.FillRect(chimney, {0.32f, 0.62f}, Tint(kInk));
    p.FillRect(chimney + Vector2{0, 0.36f}, {0.52f, 0.16f}, Tint(kInk));
    // The lamp shines on a healthy train.
    const Vector2 lamp = Vector2{3.62f, 1.95f} + s;
    // The glow is painted before the lamp so that the lamp sits on top of it.
    if (!pose.damaged) p.FillCircle(lamp, 0.3f, Color{1, 0.93f, 0.6f, 0.28f});
    p.FillCircle(lamp, 0.14f, Tint(pose.damaged ? kInkSoft : kGold));
    if (pose.damaged) {
        p.FillEllipse(Vector2{2.6f, 1.55f} + s, {0.5f, 0.22f}, Color{0.1f, 0.08f, 0.08f, 0.4f});
        p.FillEllipse(Vector2{1.4f, 1.1f} + s, {0.3f, 0.15f}, Color{0.1f, 0.08f, 0.08f, 0.3f});
        const Vector2 crack[] = {Vector2{1.9f, 1.75f}, Vector2{2.05f, 1.45f}, Vector2{1.92f, 1.2f}, Vector2{2.1f, 0.95f}};
        // Four points make three joined strokes, so the loop stops one point early; `s` is added
        // here because the points are stored without it.
        for (int i = 0; i + 1 < 4; ++i) p.StrokeLine(crack[i] + s, crack[i + 1] + s, 0.05f, kCharred);
        p.StrokeLine(Vector2{0.6f, 2.15f} + s, Vector2{0.95f, 1.75f} + s, 0.04f, kCharred);
    }
}

}  // namespace rg
