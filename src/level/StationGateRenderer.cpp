/*
 * Turns the entry playing on the skeleton's track 0 into one openness number and paints the gate
 * from it. Enabling and each late update refresh that number through PoseOpenness, which is also
 * given the previous result, so a pose depends on where the shutter already was. Draw compares it
 * with the value of the last draw to choose between the recorded picture and plain shapes. Both
 * ways end in DrawGate, which reads nothing but the Look it is given.
 */
#include "level/StationGateRenderer.h"

#include "level/Station.h"
#include "level/StationBuildingRenderer.h"

#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace rg {

using platform::Color;
using platform::Vector2;
using platform::WorldPainter;

namespace {

const Color kInk = Color::Hex(0x2B2D42);

}  // namespace

float StationGateRenderer::PoseOpenness(const std::string& name, float time, float length, float shown) {
    // A zero length counts as already finished, which also avoids dividing by zero.
    const float t = length > 0 ? platform::math::Clamp01(time / length) : 1.0f;
    // An open that starts with the shutter at 0.6 stays at 0.6 until the curve passes it, so there
    // is no jump down to 0.
    if (name == Station::kGateOpen) return std::max(shown, platform::EaseValue(platform::Ease::InOutSine, t));
    // The curve rebounds before it settles, but the result comes back as `shown` next time, so the
    // minimum lets the shutter only go down during a close.
    if (name == Station::kGateClose) return std::min(shown, 1.0f - platform::EaseValue(platform::Ease::OutBounce, t));
    return shown;
}

StationSprite StationGateRenderer::Sprite() const {
    if (const StationBuildingRenderer* b = building.Get()) return b->sprite;
    return StationSprite::Station();
}

void StationGateRenderer::OnEnable() { Refresh(); }

void StationGateRenderer::LateUpdate() { Refresh(); }

void StationGateRenderer::Refresh() {
    const platform::SkeletonAnimation* s = skeleton.Get();
    if (!s) return;
    auto entry = s->state().GetCurrent(0);
    // With nothing playing, the last openness stays.
    if (!entry) return;
    openness_ = PoseOpenness(entry->AnimationName(), entry->AnimationTime(), entry->AnimationLength(), openness_);
}

void StationGateRenderer::Draw(WorldPainter& painter) {
    const Look look{Sprite(), openness_};
    // A moving shutter changes shape every frame: a picture of it would be used once.
    const bool still = openness_ == drawnOpenness_;
    // The field starts at -1, which no pose gives, so the first draw takes the moving path and the
    // picture is used from the second equal draw on.
    drawnOpenness_ = openness_;
    if (!still) {
        picture_.Forget();
        DrawGate(painter, look);
        return;
    }
    picture_.Draw(painter, {0, 0}, look, [&](WorldPainter& p) { DrawGate(p, look); });
}

void StationGateRenderer::DrawGate(WorldPainter& painter, const Look& look) {
    const float openness = look.openness;
    const bool wooden = look.sprite.style == StationStyle::Checkpoint;
    const Color post = StationSprite::Tint(wooden ? look.sprite.trim : look.sprite.roof, 0.8f);
    const Color housing = look.sprite.roof;
    const Color slatA = look.sprite.accent, slatB = StationSprite::Tint(kInk, 1.15f);

    const float postTop = kOpeningHeight + kHousingHeight + 0.15f;
    // Back post.
    painter.FillRect({kDepth.x, kDepth.y + (postTop - 0.2f) / 2}, {kPostWidth, postTop + 0.2f}, StationSprite::Tint(post, 0.8f));

    // Shutter: slats rolling up into the housing, the lowest one cut where the shutter ends.
    const float bottom = kOpeningHeight * openness;
    const float slat = 0.36f;
    int index = 0;
    // Slats are counted from the top, so the stripes keep their places while the lower edge moves.
    // At openness 0.5 the edge is at 2.15 and the sixth slat, starting at 2.5, is cut there
    // instead of reaching 2.14. The 0.001 margin keeps rounding from adding a sliver.
    for (float y1 = kOpeningHeight; y1 > bottom + 0.001f; y1 -= slat, ++index) {
        const float y0 = std::max(bottom, y1 - slat);
        const Vector2 quad[] = {{0, y0}, {kDepth.x, y0 + kDepth.y}, {kDepth.x, y1 + kDepth.y}, {0, y1}};
        painter.FillConvex(quad, index % 2 == 0 ? slatA : slatB);
    }
    if (openness < 0.999f) {
        // The bottom rail of the shutter.
        const Vector2 rail[] = {{0, bottom}, {kDepth.x, bottom + kDepth.y}, {kDepth.x, bottom + kDepth.y + 0.12f},
                                {0, bottom + 0.12f}};
        painter.FillConvex(rail, kInk);
    }

    // Housing across the posts' tops, with a light top face.
    const float h0 = kOpeningHeight, h1 = kOpeningHeight + kHousingHeight;
    const Vector2 side[] = {{0, h0}, {kDepth.x, h0 + kDepth.y}, {kDepth.x, h1 + kDepth.y}, {0, h1}};
    painter.FillConvex(side, housing);
    const Vector2 topFace[] = {{-0.3f, h1}, {kDepth.x - 0.3f, h1 + kDepth.y}, {kDepth.x + 0.3f, h1 + kDepth.y},
                               {0.3f, h1}};
    painter.FillConvex(topFace, StationSprite::Tint(housing, 1.3f));
    painter.FillRect({0, (h0 + h1) / 2}, {0.6f, kHousingHeight}, StationSprite::Tint(housing, 0.85f));
    painter.FillRect({0, h0 + 0.06f}, {0.6f, 0.12f}, look.sprite.accent);
}

}  // namespace rg
