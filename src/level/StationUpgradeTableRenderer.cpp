/*
 * Turns the skeleton's current animation into one vertical offset and paints the whole gantry from
 * simple shapes at that height. Draw takes the clip's name, time and length from the skeleton,
 * PoseLift eases them into a lift, and the shapes all add it to their y, so the gantry moves as
 * one rigid piece. The swing and the gear's turn follow game time instead, so they do not depend
 * on the clip. Later shapes cover earlier ones, so the order of the paint calls matters.
 */
#include "level/StationUpgradeTableRenderer.h"

#include "level/Station.h"

#include "platform/Time.h"
#include "platform/tween/Ease.h"

#include <cmath>

namespace rg {

using platform::Color;
using platform::Vector2;
using platform::WorldPainter;

namespace {

const Color kWood = Color::Hex(0xA47148);
const Color kWoodDark = Color::Hex(0x7F5539);
const Color kWoodLight = Color::Hex(0xC89F73);
const Color kRope = Color::Hex(0xDDB892);
const Color kGold = Color::Hex(0xFFC93C);
const Color kGoldDark = Color::Hex(0xE09B1E);
const Color kSteel = Color::Hex(0x8D99AE);
const Color kInk = Color::Hex(0x2B2D42);

// Uprights stand at plus and minus this x. The beam's width and bolt spacing derive from it, but
// the ropes and tools have their own x values.
constexpr float kPostX = 3.95f;
constexpr float kBeamY = 4.7f;

void DrawGear(WorldPainter& painter, Vector2 c, float r, float turn, Color color) {
    for (int i = 0; i < 8; ++i) {
        const float a = turn + 45.0f * static_cast<float>(i);
        const Vector2 d = platform::math::Rotate({0, r * 1.12f}, a);
        // Teeth sit 45 degrees apart and reach 1.12 + 0.28 = 1.4 radii from the centre. The disc
        // painted afterwards hides their inner parts.
        painter.FillCircle(c + d, r * 0.28f, color);
    }
    painter.FillCircle(c, r, color);
    painter.FillCircle(c, r * 0.42f, kWoodDark);
}

}  // namespace

float StationUpgradeTableRenderer::PoseLift(const std::string& name, float time, float length) {
    // Time past the end is clamped, and a clip without length counts as finished: "Start" then
    // rests at 0 and "Close" hangs at the full height.
    const float t = length > 0 ? platform::math::Clamp01(time / length) : 1.0f;
    if (name == Station::kTableStart) return kDropHeight * (1.0f - platform::EaseValue(platform::Ease::OutBounce, t));
    // InBack dips below zero first, so the gantry sinks slightly before it rises.
    if (name == Station::kTableClose) return kDropHeight * platform::EaseValue(platform::Ease::InBack, t);
    return kDropHeight;  // nothing played yet: still up out of sight
}

void StationUpgradeTableRenderer::Draw(WorldPainter& painter) {
    const platform::SkeletonAnimation* s = skeleton.Get();
    // Without a skeleton the gantry stays at full height. With one but no entry on track 0, the
    // length is 0, so PoseLift picks the end pose of the named clip.
    const float lift = s ? PoseLift(s->AnimationName(), s->AnimationTime(), [&] {
        auto entry = s->state().GetCurrent(0);
        return entry ? entry->AnimationLength() : 0.0f;
    }()) : kDropHeight;
    const float seconds = static_cast<float>(time().GameTime());
    const float y = lift;

    // Ropes it hangs from, running up out of the screen.
    for (float x : {-2.4f, 2.4f}) painter.StrokeLine({x, y + kBeamY}, {x * 0.6f, y + kBeamY + 16}, 0.08f, kRope);

    // Uprights standing beside the train, their feet on the rail bed, and corner braces.
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * kPostX;
        // Centre 2.2 and height 5.0 make the post span from 0.3 below the rail top up to the
        // beam's centre line at 4.7.
        painter.FillRect({x, y + kBeamY / 2 - 0.15f}, {0.36f, kBeamY + 0.3f}, kWood);
        painter.FillRect({x - side * 0.1f, y + kBeamY / 2 - 0.15f}, {0.08f, kBeamY + 0.3f}, kWoodLight);
        painter.FillRect({x, y - 0.25f}, {0.6f, 0.22f}, kWoodDark);
        painter.StrokeLine({x, y + kBeamY - 1.2f}, {x - side * 1.1f, y + kBeamY - 0.1f}, 0.16f, kWoodDark);
    }
    // Cross beam with its bolts.
    painter.FillRect({0, y + kBeamY}, {2 * kPostX + 0.9f, 0.5f}, kWood);
    painter.FillRect({0, y + kBeamY + 0.2f}, {2 * kPostX + 0.9f, 0.1f}, kWoodLight);
    // The step is 1.975, giving five bolts from -3.95 to 3.95. The 0.01 margin keeps the last one
    // when rounding lands just past the end.
    for (float x = -kPostX; x <= kPostX + 0.01f; x += kPostX / 2) painter.FillCircle({x, y + kBeamY}, 0.07f, kInk);

    // Tools hanging under the beam, swinging a little: a wrench, the upgrade board, a gear.
    const float swing = std::sin(seconds * 2.2f) * 6.0f;
    {
        const Vector2 hook{-1.9f, y + kBeamY - 0.25f};
        const Vector2 end = hook + platform::math::Rotate({0, -1.0f}, swing);
        painter.StrokeLine(hook, end, 0.04f, kRope);
        // The divisor is the rope's length, which keeps this a unit vector along the rope. Change
        // both together.
        const Vector2 dir = (end - hook) / 1.0f;
        painter.StrokeLine(end, end + dir * 0.8f, 0.16f, kSteel);
        painter.FillCircle(end + dir * 0.85f, 0.2f, kSteel);
        painter.FillCircle(end + dir * 0.95f, 0.09f, kWood);
    }
    {
        const Vector2 board{0, y + kBeamY - 0.95f};
        painter.StrokeLine({-0.5f, y + kBeamY - 0.25f}, {-0.5f, board.y + 0.3f}, 0.04f, kRope);
        painter.StrokeLine({0.5f, y + kBeamY - 0.25f}, {0.5f, board.y + 0.3f}, 0.04f, kRope);
        painter.FillRoundedRect(board, {1.6f, 0.9f}, 0.12f, kWoodDark);
        painter.FillRoundedRect(board, {1.4f, 0.72f}, 0.1f, kWoodLight);
        const Vector2 arrow[] = {{board.x - 0.3f, board.y - 0.02f}, {board.x, board.y + 0.3f}, {board.x + 0.3f, board.y - 0.02f}};
        painter.FillConvex(arrow, kGold);
        painter.FillRect({board.x, board.y - 0.14f}, {0.22f, 0.26f}, kGold);
        painter.FillRect({board.x, board.y - 0.28f}, {0.5f, 0.05f}, kGoldDark);
    }
    {
        const Vector2 hook{1.9f, y + kBeamY - 0.25f};
        // The negated angle makes the gear swing against the wrench.
        const Vector2 end = hook + platform::math::Rotate({0, -0.7f}, -swing);
        painter.StrokeLine(hook, end, 0.04f, kRope);
        DrawGear(painter, end + Vector2{0, -0.3f}, 0.3f, seconds * 40.0f, kGold);
    }
}

}  // namespace rg
