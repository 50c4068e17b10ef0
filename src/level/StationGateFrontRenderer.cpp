/*
 * Draws a gate's front post and lamp from the state of another renderer, the gate's own.
 * LateUpdate sets the sorting order for the frame, and Draw reduces the gate's sprite and openness
 * to a Look that keys the recorded picture. Without a gate, both do nothing.
 */
#include "level/StationGateFrontRenderer.h"

namespace rg {

using platform::Color;
using platform::WorldPainter;

void StationGateFrontRenderer::LateUpdate() {
    const StationGateRenderer* back = gate.Get();
    const StationGateSplitter* split = splitter.Get();
    if (!back) return;
    // Without a splitter the post shares the gate's own order.
    sortingOrder = split ? split->FrontSortingOrder(back->sortingOrder) : back->sortingOrder;
}

void StationGateFrontRenderer::Draw(WorldPainter& painter) {
    const StationGateRenderer* back = gate.Get();
    if (!back) return;
    // Red while the shutter is down, green once it is fully up.
    const Look look{back->Sprite(), back->Openness() >= 0.999f};
    // The key holds a yes or no instead of the openness itself, so a moving shutter does not force
    // a new recording each frame.
    picture_.Draw(painter, {0, 0}, look, [&](WorldPainter& p) { DrawPost(p, look); });
}

// Static, so the picture can depend on nothing but `look`, its key.
void StationGateFrontRenderer::DrawPost(WorldPainter& painter, const Look& look) {
    const bool wooden = look.sprite.style == StationStyle::Checkpoint;
    const Color post = StationSprite::Tint(wooden ? look.sprite.trim : look.sprite.roof, 0.8f);
    const float top = StationGateRenderer::kOpeningHeight + StationGateRenderer::kHousingHeight + 0.15f;
    const float width = StationGateRenderer::kPostWidth;

    // The foot stands in front of the near rail, below the rail top.
    const float foot = -0.85f;
    painter.FillRect({0, (top + foot) / 2}, {width, top - foot}, post);
    painter.FillRect({-width * 0.25f, (top + foot) / 2}, {width * 0.2f, top - foot}, StationSprite::Tint(post, 1.2f));
    painter.FillRect({0, foot + 0.15f}, {width + 0.3f, 0.35f}, StationSprite::Tint(post, 0.75f));
    painter.FillRect({0, top}, {width + 0.2f, 0.2f}, look.sprite.accent);

    // Signal lamp.
    const Color lamp = look.open ? Color::Hex(0x52D273) : Color::Hex(0xE5484D);
    const platform::Vector2 at{0, 2.7f};
    painter.FillRoundedRect(at, {0.5f, 0.75f}, 0.1f, Color::Hex(0x2B2D42));
    // A faint halo, painted before the solid lamp so that it shows as a glow around it.
    painter.FillCircle(at, 0.36f, Color{lamp.r, lamp.g, lamp.b, 0.25f});
    painter.FillCircle(at, 0.17f, lamp);
    painter.FillCircle({at.x - 0.05f, at.y + 0.06f}, 0.06f, Color{1, 1, 1, 0.6f});
}

}  // namespace rg
