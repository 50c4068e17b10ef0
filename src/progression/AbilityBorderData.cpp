/*
 * Draws and registers one frame sprite per ability gen, and looks up a gen's frame or colour.
 * Default goes through the gens in value order, finds or registers a sprite whose painter calls
 * DrawFrame with that gen's colour, and collects the results so that a sprite's index equals its
 * gen's value. BorderFor and GenColor rely on that same indexing and deal with out-of-range gens
 * themselves.
 */
#include "progression/AbilityBorderData.h"

#include "ui/SpriteGeometry.h"

#include "platform/Log.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <array>
#include <string>

namespace rg {

namespace {

using platform::Color;
using platform::Rect;
using platform::UiPainter;
using platform::Vector2;

// Indexed by the AbilityGenType value, so the order must follow the enum.
constexpr std::array<Color, kAbilityGenCount> kGenColors = {
    Color::Hex(0xF4A261),  // Bullets: brass
    Color::Hex(0xEF476F),  // Boosts: hot red
    Color::Hex(0x2EC4B6),  // Healths: mint
    Color::Hex(0x4CC9F0),  // Elementals: sky
    Color::Hex(0x9B5DE5),  // Explosive: violet
};

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

using namespace sprite_geometry;

// A hollow rounded rectangle `thickness` wide along the inside of `r`.
void StrokeRoundedRect(UiPainter& p, const Rect& r, float radius, float thickness, Color color) {
    // The radius is at least the thickness, so that the inner arc radius is not negative, and at
    // most half the shorter side, so that neighbouring corners do not overlap. std::clamp needs a
    // lower bound no greater than the upper one, so thickness must stay within half the shorter
    // side.
    radius = std::clamp(radius, thickness, std::min(r.width, r.height) / 2);
    const float inner = radius - thickness;
    p.FillRect({r.x + radius, r.y, r.width - 2 * radius, thickness}, color);
    p.FillRect({r.x + radius, r.y + r.height - thickness, r.width - 2 * radius, thickness}, color);
    p.FillRect({r.x, r.y + radius, thickness, r.height - 2 * radius}, color);
    p.FillRect({r.x + r.width - thickness, r.y + radius, thickness, r.height - 2 * radius}, color);
    // Listed counter-clockwise from the top right, with y pointing up, so corner i takes the
    // quarter arc that starts at 90 * i degrees.
    const Vector2 corners[] = {{r.x + r.width - radius, r.y + r.height - radius},
                               {r.x + radius, r.y + r.height - radius},
                               {r.x + radius, r.y + radius},
                               {r.x + r.width - radius, r.y + radius}};
    for (int i = 0; i < 4; ++i) p.FillArc(corners[i], inner, radius, 90.0f * static_cast<float>(i), 90, color);
}

// A framed window: dark rim, the gen's band with a lit upper edge, and a stud in each corner.
void DrawFrame(UiPainter& p, const Rect& r, Color face) {
    const float side = std::min(r.width, r.height);
    // The measures scale with the shorter side: at 200 by 200 the rim is 22 thick with a corner
    // radius of 32, and the band is 15.4 thick, which leaves some of the rim showing.
    const float t = side * 0.11f;
    const float radius = side * 0.16f;
    const Color rim = Mix(face, Color::Hex(0x1B1B2F), 0.65f);
    const Color light = Mix(face, Color{1, 1, 1, 1}, 0.45f);
    StrokeRoundedRect(p, r, radius, t, rim);
    const Rect band = Inset(r, t * 0.18f);
    StrokeRoundedRect(p, band, radius * 0.9f, t * 0.7f, face);
    // The light catches the band's upper half.
    const Rect lit = Inset(r, t * 0.3f);
    p.FillRect({lit.x + radius, lit.y + lit.height - t * 0.32f, lit.width - 2 * radius, t * 0.14f}, light);
    StrokeRoundedRect(p, Inset(band, t * 0.7f), radius * 0.6f, t * 0.12f, Color{0, 0, 0, 0.25f});
    const float stud = t * 0.26f;
    const float in = t * 0.55f;
    for (Vector2 c : {Vector2{r.x + in, r.y + in}, Vector2{r.x + r.width - in, r.y + in},
                      Vector2{r.x + in, r.y + r.height - in}, Vector2{r.x + r.width - in, r.y + r.height - in}}) {
        p.FillCircle(c, stud, rim);
        p.FillCircle(c + Vector2{-stud * 0.2f, stud * 0.2f}, stud * 0.55f, light);
    }
}

std::string BorderName(int gen) {
    return "AbilityBorder_" + std::string(AbilityGenTypeName(static_cast<AbilityGenType>(gen)));
}

}  // namespace

platform::Color AbilityBorderData::GenColor(AbilityGenType gen) {
    const int i = static_cast<int>(gen);
    return i >= 0 && i < kAbilityGenCount ? kGenColors[static_cast<std::size_t>(i)] : Color::Hex(0xB0B0B0);
}

platform::SpriteRef AbilityBorderData::BorderFor(AbilityGenType gen) const {
    const int i = static_cast<int>(gen);
    // Covers a value outside the list as well as a slot that holds a null sprite.
    if (i < 0 || i >= static_cast<int>(borderSprites.size()) || !borderSprites[static_cast<std::size_t>(i)]) {
        platform::Log::Errorf("AbilityBorderData: no frame for the gen {} ({}); it has {} frames",
                              AbilityGenTypeName(gen), i, borderSprites.size());
        return nullptr;
    }
    return borderSprites[static_cast<std::size_t>(i)];
}

AbilityBorderData AbilityBorderData::Default() {
    AbilityBorderData data;
    for (int gen = 0; gen < kAbilityGenCount; ++gen) {
        const std::string name = BorderName(gen);
        platform::SpriteRef sprite = platform::SpriteLibrary::Find(name);
        // A second call finds the names already registered and reuses those sprites.
        if (!sprite) {
            const Color face = kGenColors[static_cast<std::size_t>(gen)];
            // The painter holds its own copy of the colour, as it may run after this loop has
            // moved on.
            platform::SpriteLibrary::Register(
                {name, {200, 200}, [face](UiPainter& p, const Rect& r) { DrawFrame(p, r, face); }});
            sprite = platform::SpriteLibrary::Find(name);
        }
        // A sprite that is still null is pushed too, or the later gens would shift to a wrong
        // index.
        data.borderSprites.push_back(std::move(sprite));
    }
    return data;
}

}  // namespace rg
