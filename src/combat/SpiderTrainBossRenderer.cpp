/*
 * Draws one frame of the boss from flat shapes, laid down from back to front so that later ones
 * cover earlier ones. Draw takes the animation name, its time and its data from the skeleton, and
 * PoseOf boils them down to a few numbers such as stride, lunge and collapse. The shapes are then
 * placed from those numbers alone, apart from the smoke, which runs on the animation time
 * directly. The only memory between frames is the health and flash time that HitFlash keeps.
 */
#include "combat/SpiderTrainBossRenderer.h"

#include "combat/SkeletonFrame.h"

#include "platform/ColorText.h"
#include "platform/Math.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace rg {

using platform::Color;
using platform::Vector2;
using platform::WorldPainter;

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// The look's colour at `key`, else `fallback` (a typo in the data must not stop the drawing).
Color LookColor(const nlohmann::json& look, const char* key, unsigned fallback) {
    auto it = look.find(key);
    if (it == look.end() || !it->is_string()) return Color::Hex(fallback);
    return platform::ParseHexColor(it->get_ref<const std::string&>()).value_or(Color::Hex(fallback));
}

// A value of another type counts as missing, so a number written as text gives the fallback.
float LookNumber(const nlohmann::json& json, const char* key, float fallback) {
    auto it = json.find(key);
    return it != json.end() && it->is_number() ? it->get<float>() : fallback;
}

// Scales the alpha the colour already has, so a translucent colour stays translucent in
// proportion.
Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// Draw fills this by position, so a new colour needs the same place here and there, and an entry
// in the flash list too.
struct Palette {
    Color iron, plate, rivet, abdomen, mark, leg, legFar, eye, fire, fang;
};

// What one moment of an animation does to the body. The defaults are a boss standing alive; lunge
// and bob are multiplied by the size only when drawn.
struct Pose {
    float stride = 0;  // leg swing, 0..1
    float lunge = 0;   // head forward, world units at size 1
    float rear = 0;    // front raised, 0..1
    float slam = 0;    // impact flash, 0..1
    float bob = 0;     // body up and down
    float collapse = 0;  // 0 standing, 1 flat on the ground
    bool dead = false;
    float phase = 0;   // radians through the animation
};

// The data's "kind" picks the motion, and without one the animation's own name does. Progress `u`
// stops at 1, so one-off motions hold their end, while `phase` runs on past a full turn to keep
// cyclic motion smooth. The length must be above 0, as both are divided by it.
Pose PoseOf(const std::string& anim, const nlohmann::json& pose, float t, float length) {
    Pose p;
    const float u = std::clamp(t / length, 0.0f, 1.0f);
    p.phase = t / length * kTau;
    p.stride = LookNumber(pose, "stride", 0.15f);
    const std::string kind = pose.value("kind", anim);
    if (kind == "bite") {
        // Wind up, then snap forward as the strike lands.
        const float hit = LookNumber(pose, "hit", 0.5f);
        // The head draws back evenly to -0.25, then follows a quarter sine out to 0.55 and returns
        // in a straight line. With hit 0.5, u = 0.25 gives -0.125, u = 0.75 gives the full 0.55
        // and u = 1 gives 0.
        p.lunge = u < hit ? -0.25f * (u / hit) : 0.55f * std::sin(std::min(1.0f, (u - hit) / (1 - hit) * 2) *
                                                                    std::numbers::pi_v<float> / 2) *
                                                       (1 - std::max(0.0f, (u - hit) / (1 - hit) - 0.5f) * 2);
        // This replaces the data's stride for the legs, yet a "stride" key in the data still turns
        // on the bob below.
        p.stride = 0.2f;
    } else if (kind == "slam") {
        const float hit = LookNumber(pose, "hit", 0.3f);
        // Half a sine wave: with hit 0.3 the front is highest at u = 0.15 and back down just as
        // the slam begins.
        p.rear = u < hit ? std::sin(u / hit * std::numbers::pi_v<float>) : 0.0f;
        // The flash starts full at the hit and fades over 0.35 of the animation: with hit 0.3 it
        // is 0.5 at u = 0.475 and gone at 0.65.
        p.slam = u >= hit ? std::max(0.0f, 1 - (u - hit) / 0.35f) : 0.0f;
        p.lunge = u >= hit ? 0.25f * p.slam : 0.0f;
        p.stride = 0.05f;
    } else if (kind == "dead") {
        p.dead = true;
        // The body is flat at u = 0.625 and lies still for the rest of the animation.
        p.collapse = std::min(1.0f, u * 1.6f);
        p.stride = 0;
    }
    // Doubling the phase gives two bobs for each cycle of the legs.
    p.bob = (kind == "run" || kind == "idle" || pose.contains("stride")) && !p.dead
                ? 0.06f * std::sin(p.phase * 2)
                : 0.0f;
    return p;
}

// One leg in two segments. The foot's height is measured from the ground, not from the hip, so the
// feet stay planted while the body bobs. The knee takes only 0.4 of the swing, which makes the leg
// bend as it steps. The sign of `reach` says which way the leg and its claw point.
void Leg(WorldPainter& g, Vector2 hip, float reach, float height, float swing, float lift, float width, Color c,
         float s) {
    const Vector2 knee{hip.x + reach * 0.55f + swing * 0.4f, hip.y + height};
    const Vector2 foot{hip.x + reach + swing, 0.02f * s + lift};
    g.StrokeLine(hip, knee, width, c);
    g.StrokeLine(knee, foot, width * 0.8f, c);
    g.FillCircle(knee, width * 0.65f, c);
    // Iron claw.
    g.StrokeLine(foot, {foot.x + 0.12f * s * (reach > 0 ? 1 : -1), foot.y - 0.04f * s}, width * 0.5f, c);
}

}  // namespace

// Spots a hit by comparing the boss's health with that of the previous call, so several hits
// between two frames make one flash and healing makes none. With 0.08 seconds and strength 0.5, a
// call 0.04 seconds after the hit returns 0.25.
float SpiderTrainBossRenderer::HitFlash() {
    const BaseBoss* owner = boss.Get();
    if (!owner) return 0;
    const double now = time().GameTime();
    // The first call has no earlier health to compare with and only records it.
    if (seenHp_ && owner->currentHp < lastHp_) flashedAt_ = now;
    lastHp_ = owner->currentHp;
    seenHp_ = true;
    // Guards the division below. It comes after the health is recorded, so turning flashes back on
    // later does not show an old hit.
    if (hitFlashSeconds <= 0) return 0;
    // Before the first hit `flashedAt_` lies far in the past, which makes this hugely negative and
    // the clamp turns it into 0.
    const float left = 1 - static_cast<float>(now - flashedAt_) / hitFlashSeconds;
    return std::clamp(left, 0.0f, 1.0f) * hitFlashStrength;
}

void SpiderTrainBossRenderer::Draw(WorldPainter& g) {
    const SkeletonFrame frame = SkeletonFrame::Of(skeleton.Get());
    const nlohmann::json* look = frame.look;
    const nlohmann::json* poseJson = frame.pose;
    const std::string& anim = frame.anim;
    const float animTime = frame.time;
    const float length = frame.length;
    Palette c{LookColor(*look, "iron", 0x2B2D42),   LookColor(*look, "plate", 0x4A4E69),
              LookColor(*look, "rivet", 0x8D99AE),  LookColor(*look, "abdomen", 0x3A1F3D),
              LookColor(*look, "mark", 0xE63946),   LookColor(*look, "leg", 0x1F2133),
              LookColor(*look, "legFar", 0x14151F), LookColor(*look, "eye", 0xFF3B30),
              LookColor(*look, "fire", 0xFF9F1C),   LookColor(*look, "fang", 0xF2E8D5)};
    // Each part keeps its own alpha, so the flash changes colour but not transparency. Fixed
    // colours such as the shadow and the smoke are not lifted.
    if (const float flash = HitFlash(); flash > 0) {
        for (Color* part :
             {&c.iron, &c.plate, &c.rivet, &c.abdomen, &c.mark, &c.leg, &c.legFar, &c.eye, &c.fire, &c.fang}) {
            *part = Color::Lerp(*part, Color{1, 1, 1, part->a}, flash);
        }
    }
    // Every length below carries this factor once, directly or through `drop`, `bodyY` and `tilt`,
    // so the drawing scales about the origin.
    const float s = LookNumber(*look, "size", 1.0f);
    const Pose p = PoseOf(anim, *poseJson, animTime, length);

    // At size 1 a full collapse lowers the body from 1.35 to 0.5.
    const float drop = p.collapse * 0.85f * s;
    const float bodyY = 1.35f * s + p.bob * s - drop;
    const float tilt = p.rear * 0.55f * s;  // front raised by this much

    // Ground shadow and, on the slam, a dust ring.
    g.FillEllipse({0.1f * s, 0.02f * s}, {2.7f * s, 0.16f * s}, Color::Hex(0x1B1B2F, 0.35f));
    // As the flash fades from 1 to 0 the radii grow from 0.3 and 0.45 to 1.5 and 1.75, so the ring
    // spreads while it pales.
    if (p.slam > 0) {
        g.FillArc({2.2f * s, 0.1f * s}, (0.3f + (1 - p.slam) * 1.2f) * s, (0.45f + (1 - p.slam) * 1.3f) * s, 0, 180,
                  Color::Hex(0xD9C6A5, 0.7f * p.slam));
    }

    // Far legs first, a shade darker.
    const std::array<float, 4> hips{-1.5f, -0.6f, 0.3f, 1.1f};
    // Paired with `hips` by index, rear leg first: the negative reaches send two legs backward and
    // the positive ones two forward.
    const std::array<float, 4> reaches{-1.1f, -0.55f, 0.6f, 1.15f};
    for (int side = 0; side < 2; ++side) {
        const Color legColor = side == 0 ? c.legFar : c.leg;
        const float offset = side == 0 ? 0.9f : 0.0f;  // far legs step out of phase
        for (int i = 0; i < 4; ++i) {
            // Neighbouring legs are 1.6 radians apart, so they do not step together.
            const float a = p.phase + static_cast<float>(i) * 1.6f + offset * std::numbers::pi_v<float>;
            const float swing = p.stride * 0.35f * s * std::sin(a);
            // The cosine is positive just while the sine above is growing, so a foot leaves the
            // ground on its way forward and stays down on its way back.
            const float lift = p.stride * 0.18f * s * std::max(0.0f, std::cos(a));
            // Runs from 0 at the rear hip to 1 at the front one, so rearing lifts the front hips
            // fully and the rear one not at all.
            const float front = static_cast<float>(i) / 3.0f;
            const Vector2 hip{hips[static_cast<std::size_t>(i)] * s + (side == 0 ? 0.15f * s : 0.0f),
                              bodyY + tilt * front - 0.1f * s};
            // Odd legs have slightly higher knees, which keeps the row uneven. On a dead boss the
            // knees sink level with the hips, as 0.25 less 0.3 of the 0.85 drop is about 0, and
            // the longer reach splays the legs.
            const float height = (p.dead ? 0.25f : 0.95f + 0.15f * static_cast<float>(i % 2)) * s - drop * 0.3f;
            const float reach = reaches[static_cast<std::size_t>(i)] * s * (p.dead ? 1.5f : 1.0f);
            Leg(g, hip, reach, height, swing, p.dead ? 0 : lift + (i >= 2 ? p.rear * 0.5f * s : 0.0f),
                (side == 0 ? 0.14f : 0.17f) * s, legColor, s);
        }
        // The body is painted between the two rows of legs, so it hides the far row and the near
        // row crosses in front of it.
        if (side == 0) {
            // Abdomen behind the boiler, with its hourglass.
            const Vector2 ab{-2.05f * s, bodyY + 0.25f * s - p.rear * 0.1f * s};
            g.FillEllipse(ab, {1.05f * s, 0.9f * s}, c.abdomen);
            g.FillEllipse({ab.x - 0.1f * s, ab.y + 0.25f * s}, {0.7f * s, 0.4f * s}, Faded(c.plate, 0.5f));
            const std::array<Vector2, 3> top{Vector2{ab.x - 0.25f * s, ab.y + 0.3f * s},
                                             Vector2{ab.x + 0.25f * s, ab.y + 0.3f * s}, Vector2{ab.x, ab.y}};
            const std::array<Vector2, 3> bottom{Vector2{ab.x - 0.25f * s, ab.y - 0.3f * s}, Vector2{ab.x, ab.y},
                                                Vector2{ab.x + 0.25f * s, ab.y - 0.3f * s}};
            // The two triangles touch at the centre of the abdomen, which makes the hourglass.
            g.FillConvex(top, c.mark);
            g.FillConvex(bottom, c.mark);

            // The boiler: an iron barrel in riveted bands.
            const Vector2 boiler{-0.1f * s, bodyY + tilt * 0.5f};
            g.FillRoundedRect(boiler, {3.4f * s, 1.25f * s}, 0.55f * s, c.iron);
            g.FillRoundedRect({boiler.x, boiler.y + 0.28f * s}, {3.2f * s, 0.35f * s}, 0.17f * s, c.plate);
            for (int b = 0; b < 4; ++b) {
                // The bands sit at -1.2, -0.4, 0.4 and 1.2 from the boiler's centre, with three
                // rivets on each.
                const float bx = boiler.x - 1.2f * s + static_cast<float>(b) * 0.8f * s;
                g.FillRect({bx, boiler.y}, {0.09f * s, 1.2f * s}, c.leg);
                for (int r = -1; r <= 1; ++r) {
                    g.FillCircle({bx, boiler.y + static_cast<float>(r) * 0.38f * s}, 0.045f * s, c.rivet);
                }
            }
            // Undercarriage with the glow of the firebox.
            g.FillRoundedRect({boiler.x, boiler.y - 0.62f * s}, {3.0f * s, 0.3f * s}, 0.12f * s, c.leg);
            // Swings between 0.2 and 1 three times a cycle; a dead boss keeps a steady dim glow
            // instead.
            const float flicker = 0.6f + 0.4f * std::sin(p.phase * 3 + 1.3f);
            g.FillRoundedRect({boiler.x + 0.4f * s, boiler.y - 0.6f * s}, {0.9f * s, 0.12f * s}, 0.06f * s,
                              Faded(c.fire, p.dead ? 0.15f : 0.85f * flicker));

            // Smokestack with its red rim and puffs.
            const Vector2 stack{-0.9f * s, boiler.y + 0.85f * s};
            g.FillRect(stack, {0.36f * s, 0.55f * s}, c.iron);
            g.FillRoundedRect({stack.x, stack.y + 0.3f * s}, {0.56f * s, 0.16f * s}, 0.06f * s, c.mark);
            for (int k = 0; k < 3; ++k) {
                // Each puff's age runs from 0 to 1 and starts over, a third apart from the next.
                // Its alpha reaches 0 at age 1, so the jump back to the stack is not seen.
                const float life = std::fmod(animTime * 0.9f + static_cast<float>(k) / 3.0f, 1.0f);
                const float rise = life * 1.3f * s;
                const Color puff = p.dead ? Color::Hex(0x3D3436, 0.55f * (1 - life)) : Color::Hex(0x6C6F7F, 0.5f * (1 - life));
                g.FillCircle({stack.x - life * 0.5f * s, stack.y + 0.45f * s + rise}, (0.16f + life * 0.28f) * s, puff);
            }
        }
    }

    // The head: a furnace maw with fangs and a cluster of eyes.
    const Vector2 head{1.75f * s + p.lunge * s, bodyY + tilt + 0.05f * s};
    // The head takes the full tilt where the boiler takes half, and it alone moves with the lunge.
    // The grill, fangs and eyes are placed from it and follow along.
    g.FillCircle(head, 0.72f * s, c.iron);
    g.FillCircle({head.x + 0.08f * s, head.y + 0.1f * s}, 0.58f * s, c.plate);
    // Cowcatcher grill under the maw.
    const std::array<Vector2, 4> grill{Vector2{head.x - 0.2f * s, head.y - 0.45f * s},
                                       Vector2{head.x + 0.7f * s, head.y - 0.35f * s},
                                       Vector2{head.x + 0.9f * s, head.y - 0.95f * s + drop * 0.3f},
                                       Vector2{head.x - 0.3f * s, head.y - 0.95f * s + drop * 0.3f}};
    g.FillConvex(grill, c.leg);
    for (int k = 0; k < 4; ++k) {
        const float gx = head.x - 0.1f * s + static_cast<float>(k) * 0.25f * s;
        g.StrokeLine({gx, head.y - 0.45f * s}, {gx + 0.1f * s, head.y - 0.9f * s}, 0.05f * s, c.rivet);
    }
    // Fangs: open wide on the lunge and the rear.
    const float open = std::clamp(0.15f + p.lunge * 0.8f + p.rear * 0.4f, 0.1f, 0.6f);
    // The gape is 0.15 at rest, 0.59 at the full bite and 0.55 fully reared. The wind-up would
    // give -0.05, so the lower clamp holds it at 0.1 and the mouth stays a little open.
    const Vector2 jaw{head.x + 0.55f * s, head.y - 0.15f * s};
    g.StrokeLine(jaw, {jaw.x + 0.5f * s, jaw.y - (0.2f + open) * s}, 0.11f * s, c.fang);
    g.StrokeLine({jaw.x - 0.1f * s, jaw.y + 0.05f * s}, {jaw.x + 0.55f * s, jaw.y + (open - 0.15f) * s}, 0.1f * s,
                 c.fang);
    // The furnace glow between the fangs.
    if (!p.dead) {
        g.FillCircle({jaw.x + 0.1f * s, jaw.y - 0.05f * s}, (0.16f + open * 0.2f) * s, Faded(c.fire, 0.9f));
    }
    // Eyes: two big, four small, burning unless dead.
    const Color eye = p.dead ? Color::Hex(0x2B2628) : c.eye;
    // A living boss glows between 0.2 and 0.5, so the test for 0 in the loop drops the halos only
    // on death.
    const float glow = p.dead ? 0.0f : 0.35f + 0.15f * std::sin(p.phase * 2);
    const std::array<Vector2, 6> eyes{Vector2{0.22f, 0.32f}, Vector2{0.45f, 0.22f}, Vector2{0.05f, 0.45f},
                                      Vector2{0.36f, 0.45f}, Vector2{0.55f, 0.38f}, Vector2{0.15f, 0.18f}};
    for (std::size_t i = 0; i < eyes.size(); ++i) {
        const float r = (i < 2 ? 0.12f : 0.07f) * s;
        const Vector2 at{head.x + eyes[i].x * s, head.y + eyes[i].y * s};
        if (glow > 0) g.FillCircle(at, r * 2.0f, Faded(c.eye, glow * 0.5f));
        g.FillCircle(at, r, eye);
        if (!p.dead) g.FillCircle({at.x + r * 0.3f, at.y + r * 0.3f}, r * 0.35f, Color::Hex(0xFFF1B5));
    }
    // The slam's sparks where the fangs hit.
    if (p.slam > 0) {
        // Six rays, 30 degrees apart, grow from 0.25 to 0.85 as the flash fades.
        for (int k = 0; k < 6; ++k) {
            const float a = static_cast<float>(k) / 6.0f * std::numbers::pi_v<float> - 0.3f;
            const float len = (0.25f + (1 - p.slam) * 0.6f) * s;
            const Vector2 from{jaw.x + 0.5f * s, jaw.y - 0.3f * s};
            g.StrokeLine(from, {from.x + std::cos(a) * len, from.y + std::sin(a) * len}, 0.05f * s,
                         Faded(c.fire, p.slam));
        }
    }
    // Dying: embers and dark smoke over the wreck.
    if (p.dead) {
        // The puffs start a quarter of a cycle apart and rise from the body's height, so they sink
        // with the wreck.
        for (int k = 0; k < 4; ++k) {
            const float life = std::fmod(animTime * 0.7f + static_cast<float>(k) * 0.25f, 1.0f);
            g.FillCircle({(-1.2f + static_cast<float>(k) * 0.9f) * s, bodyY + (0.6f + life * 1.5f) * s},
                         (0.25f + life * 0.35f) * s, Color::Hex(0x2B2628, 0.6f * (1 - life)));
        }
    }
}

}  // namespace rg
