/*
 * Draws the spider from simple shapes computed anew on each call, keeping no state between frames.
 * SkeletonFrame supplies the look, the pose and the animation time; the time becomes a phase angle
 * that drives both legs and lunge. Every measure is multiplied by the look's size, and later
 * shapes cover earlier ones: legs, body, head, then eyes and fang.
 */
#include "combat/MeleeGroundEnemyRenderer.h"

#include "combat/SkeletonFrame.h"

#include "platform/ColorText.h"
#include "platform/Math.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace rg {

using platform::Color;
using platform::Vector2;

namespace {

// A missing key, a value that is not a string and text that does not parse all give the fallback.
Color LookColor(const nlohmann::json& look, const char* key, unsigned fallback) {
    auto it = look.find(key);
    if (it == look.end() || !it->is_string()) return Color::Hex(fallback);
    return platform::ParseHexColor(it->get_ref<const std::string&>()).value_or(Color::Hex(fallback));
}

float LookNumber(const nlohmann::json& json, const char* key, float fallback) {
    auto it = json.find(key);
    return it != json.end() && it->is_number() ? it->get<float>() : fallback;
}

}  // namespace

void MeleeGroundEnemyRenderer::Draw(platform::WorldPainter& painter) {
    const SkeletonFrame frame = SkeletonFrame::Of(skeleton.Get());
    const nlohmann::json* look = frame.look;
    const nlohmann::json* pose = frame.pose;
    const float animTime = frame.time;
    const float length = frame.length;
    const Color body = LookColor(*look, "body", 0x3D2C4E);
    const Color head = LookColor(*look, "head", 0x52406A);
    const Color eye = LookColor(*look, "eye", 0xFF5D5D);
    const float s = LookNumber(*look, "size", 1.0f);
    // One animation length is one full turn, so a loop ends where it began. The length must not be
    // 0. At a quarter of it the sine is 1 and a biting head of size 1 is 0.18 forward.
    const float phase = animTime / length * 2.0f * std::numbers::pi_v<float>;
    const bool bite = pose->value("bite", false);
    const bool dead = pose->value("dead", false);
    // A pose's own stride wins; without one, a bite still shuffles the legs a little and other
    // poses keep them still.
    const float stride = LookNumber(*pose, "stride", bite ? 0.3f : 0.0f);

    // Faces right (toward the train); the object's rotation tilts it.
    const float lunge = bite ? 0.18f * std::max(0.0f, std::sin(phase)) * s : 0.0f;
    const float squash = dead ? 0.55f : 1.0f;
    for (int i = 0; i < 4; ++i) {
        // Spaces the legs evenly around the middle: -0.3, -0.1, 0.1 and 0.3 at size 1.
        const float base = (-0.3f + 0.2f * static_cast<float>(i)) * s;
        const float swing = stride * 0.12f * s * std::sin(phase + static_cast<float>(i) * 1.7f);
        // The cosine is positive while the sine rises, so a foot lifts as it swings forward and
        // stays down on its way back. The 1.7 radian offset keeps the legs out of step.
        const float lift = stride * 0.06f * s * std::max(0.0f, std::cos(phase + static_cast<float>(i) * 1.7f));
        const Vector2 hip{base * 0.5f, 0.05f * s * squash};
        const Vector2 knee{base * 1.25f + swing * 0.5f, 0.22f * s * squash + lift};
        const Vector2 foot{base * 1.6f + swing, (dead ? -0.05f : -0.32f) * s + lift};
        painter.StrokeLine(hip, knee, 0.07f * s, body);
        painter.StrokeLine(knee, foot, 0.06f * s, body);
    }
    painter.FillEllipse({-0.08f * s, 0.06f * s * squash}, {0.42f * s, 0.28f * s * squash}, body);
    // Eyes and fang are placed from h, so they follow the lunge.
    const Vector2 h{(0.32f * s) + lunge, 0.1f * s * squash};
    painter.FillCircle(h, 0.19f * s, head);
    if (!dead) {
        painter.FillCircle({h.x + 0.06f * s, h.y + 0.05f * s}, 0.05f * s, eye);
        painter.FillCircle({h.x + 0.12f * s, h.y - 0.01f * s}, 0.045f * s, eye);
        const float fang = bite ? 0.1f * s : 0.05f * s;
        painter.StrokeLine({h.x + 0.12f * s, h.y - 0.12f * s}, {h.x + 0.14f * s + fang, h.y - 0.22f * s}, 0.035f * s,
                           Color::Hex(0xF2E8D5));
    }
}

}  // namespace rg
