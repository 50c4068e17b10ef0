/*
 * Sets up the particle effects of the win screen and paints them on the canvas. BuildWinFireworks
 * puts an effect and a graphic on each node: the effect holds the particles, and the graphic's
 * Populate reads them from its own node and draws sparks or paper. The confetti node is the parent
 * of the bursts, and its effect is the one returned to the caller.
 */
#include "ui/WinPopupFireworks.h"

#include "ui/HomeLayout.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

namespace rg {

namespace {

using platform::Color;
using platform::Vector2;

// What differs between bursts; `period` becomes the effect's loop duration.
struct Burst {
    const char* name;
    Vector2 offset;
    float period;
    std::vector<Color> colors;
};

}  // namespace

void WinPopupFireworkGraphic::Awake() {
    Graphic::Awake();
    // Keeps the fireworks from taking touches meant for buttons beneath them.
    raycastTarget = false;
}

void WinPopupFireworkGraphic::Populate(platform::UiPainter& painter) {
    const auto* fx = gameObject().GetComponent<platform::ParticleEffect>();
    // The graphic depends on an effect on the same node and draws nothing without one.
    if (!fx) return;
    const auto& particles = fx->Particles();
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const auto& p = particles[i];
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // Colour goes by the particle's place in the list: with five colours, index 7 takes
        // palette[2]. An empty palette falls back to the effect's start colour, which also avoids
        // a modulo by zero.
        Color color = palette.empty() ? fx->main.startColor : palette[i % palette.size()];
        // Fades slowly at first and quickly at the end: three quarters of the alpha is left at
        // half life, none at full life.
        color.a *= 1 - t * t;
        // Size moves in a straight line towards its end share. A burst spark of 24 with end share
        // 0.3 is 15.6 at half life and 7.2 at the end.
        const float size = fx->main.startSize * (1 + (fx->overLifetime.endSizeMultiplier - 1) * t);
        if (size <= 0 || color.a <= 0) continue;
        if (style == Style::Spark) {
            // A tail along the way it came, thinning as the spark slows.
            const Vector2 tail = p.position - p.velocity * 0.06f;
            painter.StrokeLine(tail, p.position, size * 0.55f, {color.r, color.g, color.b, color.a * 0.6f});
            painter.FillCircle(p.position, size / 2, color);
            painter.FillCircle(p.position, size * 0.22f, {1, 1, 1, color.a});
        } else {
            // A paper square that tumbles: its width swings with its age.
            const float spin = std::cos(p.age * 7 + static_cast<float>(i));
            const float w = size * (0.25f + 0.75f * std::abs(spin)), h = size * 0.6f;
            painter.FillRect({p.position.x - w / 2, p.position.y - h / 2, w, h}, color);
        }
    }
}

WinPopupFireworkFx& BuildWinFireworks(platform::Scene& scene, platform::Transform& parent) {
    const Color gold = Color::Hex(0xFFC93C), pink = Color::Hex(0xFF6B9A), mint = Color::Hex(0x5EE6B5),
                sky = Color::Hex(0x6EC6FF), white{1, 1, 1, 1}, violet = Color::Hex(0xB58CFF);

    // Sits 60 units above the parent's top edge, so confetti enters from outside; the bursts'
    // negative y offsets bring them back down into view.
    platform::GameObject& root = home_layout::Placed(scene, "WinFx", parent, {0.5f, 1}, {10, 10}, {0, 60});
    auto& confetti = root.AddComponent<WinPopupFireworkFx>();
    confetti.main.loop = true;
    confetti.main.duration = 1;
    confetti.main.startLifetime = 3.4f;
    confetti.main.startSpeed = 240;
    confetti.main.startSize = 26;
    // At 36 particles a second living 3.4 seconds, about 122 are alive at once, so the cap leaves
    // room.
    confetti.main.maxParticles = 160;
    // The confetti waits to be told to play; the bursts leave this setting at its default.
    confetti.main.playOnAwake = false;
    confetti.emission.rateOverTime = 36;
    confetti.shape.radius = 560;
    confetti.shape.direction = 270;
    confetti.shape.spread = 18;
    confetti.forceOverLifetime.enabled = true;
    confetti.forceOverLifetime.yMultiplier = -60;
    auto& paper = root.AddComponent<WinPopupFireworkGraphic>();
    paper.style = WinPopupFireworkGraphic::Style::Confetti;
    paper.palette = {gold, pink, mint, sky, violet};

    // Unequal periods make the bursts drift apart instead of firing together.
    const Burst bursts[] = {
        {"BurstLeft", {-300, -420}, 1.3f, {gold, white, pink}},
        {"BurstRight", {310, -300}, 1.1f, {mint, white, sky}},
        {"BurstTop", {40, -180}, 1.7f, {pink, gold, violet}},
    };
    for (const Burst& b : bursts) {
        platform::GameObject& node =
            home_layout::Placed(scene, b.name, root.transform(), {0.5f, 0.5f}, {10, 10}, b.offset);
        auto& fx = node.AddComponent<WinPopupFireworkFx>();
        fx.main.loop = true;
        fx.main.duration = b.period;
        fx.main.startLifetime = 1.2f;
        fx.main.startSpeed = 460;
        fx.main.startSize = 24;
        // BurstRight loops every 1.1 seconds while sparks live 1.2, so two bursts can overlap: 112
        // sparks, just under the cap. Raise it along with burstCount or the lifetime.
        fx.main.maxParticles = 120;
        fx.emission.rateOverTime = 0;
        fx.emission.burstCount = 56;
        fx.shape.radius = 8;
        fx.shape.direction = 90;
        fx.shape.spread = 180;
        fx.forceOverLifetime.enabled = true;
        fx.forceOverLifetime.yMultiplier = -420;
        fx.overLifetime.endSizeMultiplier = 0.3f;
        auto& sparks = node.AddComponent<WinPopupFireworkGraphic>();
        sparks.palette = b.colors;
    }
    return confetti;
}

}  // namespace rg
