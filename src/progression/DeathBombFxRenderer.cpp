/*
 * Draws the blast from one clock, elapsed_, which Update advances and OnEnable resets. Draw
 * derives growth, fade, burn and flash from it and paints fireball, flash and ring in that order,
 * so the ring lies on top.
 */
#include "progression/DeathBombFxRenderer.h"

#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/tween/Ease.h"

#include <algorithm>

namespace rg {

using platform::Color;

void DeathBombFxRenderer::Update() { elapsed_ += scene().time().DeltaTime(); }

void DeathBombFxRenderer::Draw(platform::WorldPainter& painter) {
    if (duration <= 0 || elapsed_ >= duration) return;
    const float t = elapsed_ / duration;
    // Growth has its own, shorter clock; a growDuration of 0 counts as fully grown instead of
    // dividing by zero.
    const float grow = platform::easing::OutCubic(std::clamp(growDuration > 0 ? elapsed_ / growDuration : 1.0f, 0.0f, 1.0f));
    const float ring = platform::math::Lerp(startRadius, endRadius, grow);
    const float fade = 1 - t;

    // The fireball swells fast and burns out first.
    const float ball = platform::math::Lerp(startRadius, endRadius * 0.55f, grow);
    // Full until t = 0.3, gone at 0.65: with a duration of 0.6 that is 0.18 s and 0.39 s.
    const float burn = std::clamp((0.65f - t) / 0.35f, 0.0f, 1.0f);
    painter.FillCircle({0, 0}, ball * 1.05f, Color::Hex(0xE63946, 0.85f * burn));
    painter.FillCircle({0, 0}, ball * 0.85f, Color::Hex(0xFF9F1C, burn));
    painter.FillCircle({0, 0}, ball * 0.55f, Color::Hex(0xFFE38A, burn));
    // The flash of the first instant.
    const float flash = std::clamp(1 - t * 4, 0.0f, 1.0f);
    if (flash > 0) painter.FillCircle({0, 0}, endRadius * 0.35f, Color{1, 1, 1, 0.9f * flash});

    // The shock ring thins as it spreads.
    const float width = std::max(0.05f, endRadius * 0.16f * fade);
    // At the start the ring's radius of 0.3 is less than its width of 0.352, so the inner radius
    // is held at 0.
    painter.FillArc({0, 0}, std::max(0.0f, ring - width), ring, 0, 360, Color::Hex(0x9B5DE5, 0.8f * fade));
    painter.FillArc({0, 0}, std::max(0.0f, ring - width * 0.35f), ring, 0, 360, Color::Hex(0xE0C3FC, 0.9f * fade));
}

}  // namespace rg
