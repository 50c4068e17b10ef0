/*
 * Paints each bullet in three layers, halo, glow and core, back to front, so a later shape covers
 * the earlier ones.
 */
#include "combat/BulletRenderer.h"

namespace rg {

using platform::Color;
using platform::Vector2;

void BulletRenderer::Draw(platform::WorldPainter& painter) {
    Color halo = glow;
    halo.a *= 0.35f;
    const float radius = width * 0.5f;
    // A length below the width also gives an orb, sized by `width` alone; a slug needs more length
    // than width.
    if (length <= width) {
        painter.FillCircle({}, radius * 1.7f, halo);
        painter.FillCircle({}, radius, glow);
        painter.FillCircle({-radius * 0.2f, radius * 0.2f}, radius * 0.55f, core);
        return;
    }
    // A fading tail behind, the slug in front.
    painter.FillRoundedRect({-length * 0.35f, 0}, {length * 1.1f, width * 1.6f}, radius * 1.6f, halo);
    painter.FillRoundedRect({}, {length, width}, radius, glow);
    painter.FillRoundedRect({length * 0.12f, 0}, {length * 0.6f, width * 0.5f}, radius * 0.5f, core);
}

}  // namespace rg
