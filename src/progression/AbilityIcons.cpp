/*
 * Draws the ability badges and keeps the table that ties each icon's name to its draw function.
 * Each draw function first calls Badge, which paints the disc and returns an inner square, and
 * then places its glyph in fractions of that square, with y upwards. Fractions below 0 or above 1
 * are allowed and reach past the square onto the disc. Register, Has and NameList all read the
 * same table, so they agree on which icons exist.
 */
#include "progression/AbilityIcons.h"

#include "ui/SpriteGeometry.h"

#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace rg {

namespace {

using platform::Color;
using platform::Rect;
using platform::UiPainter;
using platform::Vector2;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk = platform::SpriteLibrary::Palette::Ink;
constexpr float kIconSize = 160;

using namespace sprite_geometry;

// The shared badge: a soft shadow, a dark rim, the ability's colour with a darker lower half
// and a shine across the top. Returns the inner square the glyph is drawn in.
Rect Badge(UiPainter& p, const Rect& area, Color light, Color dark) {
    const Rect r = Square(area);
    const Vector2 c = r.Center();
    const float s = r.width;
    // Discs from largest to smallest, each covering the middle of the one before. At s = 160 the
    // dark disc has radius 67.2 and the light one 62.4, raised by 4.8, so their tops meet and the
    // dark colour shows as a crescent 9.6 high at the bottom.
    p.FillCircle(c + Vector2{0, -s * 0.03f}, s * 0.48f, platform::SpriteLibrary::Palette::Shade);
    p.FillCircle(c, s * 0.47f, kInk);
    p.FillCircle(c, s * 0.42f, dark);
    p.FillCircle(c + Vector2{0, s * 0.03f}, s * 0.39f, light);
    p.FillEllipse(c + Vector2{-s * 0.08f, s * 0.22f}, {s * 0.22f, s * 0.09f}, platform::SpriteLibrary::Palette::Shine);
    // At s = 160 the square is 89.6 wide and its corners lie about 63.4 from the centre, just
    // inside the coloured disc's radius of 67.2.
    const float inner = s * 0.56f;
    return {c.x - inner / 2, c.y - inner / 2, inner, inner};
}

// A bullet from `base` along `dir` (a unit vector): a rounded body with a pointed tip.
void Bullet(UiPainter& p, Vector2 base, Vector2 dir, float width, float length, Color color) {
    // The direction turned by a quarter, half a width long. If dir were not a unit vector, both
    // width and length would be scaled with it.
    const Vector2 side{-dir.y * width / 2, dir.x * width / 2};
    const Vector2 shoulder = base + dir * (length * 0.6f);
    const Vector2 body[] = {base - side, base + side, shoulder + side, shoulder - side};
    p.FillConvex(body, color);
    // The tip starts at 60% of the length, narrows to 0.6 of the width at 86% and ends in a point
    // at exactly base + dir * length.
    const Vector2 tip[] = {shoulder - side, shoulder + side, shoulder + dir * (length * 0.26f) + side * 0.6f,
                           base + dir * length, shoulder + dir * (length * 0.26f) - side * 0.6f};
    p.FillConvex(tip, color);
}
// The same bullet pointing straight up.
void Bullet(UiPainter& p, Vector2 base, float width, float length, Color color) {
    Bullet(p, base, {0, 1}, width, length, color);
}

void DrawMultiShoot(UiPainter& p, const Rect& area) {
    const Rect g = Badge(p, area, Color::Hex(0xFF9F1C), Color::Hex(0xD9720B));
    // Three volleys flying one after another up and right, each with a speed streak.
    const Vector2 dir{0.7071f, 0.7071f};
    // The step of 0.38 is longer than a bullet's 0.32, so a small gap stays between them. Opacity
    // rises along the flight: 0.55, 0.775, 1.
    for (int i = 0; i < 3; ++i) {
        const float k = static_cast<float>(i);
        const Vector2 base = At(g, 0.1f, 0.1f) + dir * (g.width * 0.38f * k);
        Bullet(p, base, dir, g.width * 0.22f, g.width * 0.32f, Color{1, 1, 1, 0.55f + 0.225f * k});
    }
    p.StrokeLine(At(g, -0.1f, 0.14f), At(g, 0.06f, 0.3f), g.width * 0.05f, Color{1, 1, 1, 0.45f});
    p.StrokeLine(At(g, 0.14f, -0.1f), At(g, 0.3f, 0.06f), g.width * 0.05f, Color{1, 1, 1, 0.45f});
}

void DrawDoubleShoot(UiPainter& p, const Rect& area) {
    const Rect g = Badge(p, area, Color::Hex(0xF25C54), Color::Hex(0xC23B36));
    for (float u : {0.24f, 0.5f, 0.76f}) {
        // Raises the middle bullet above its neighbours. The exact float comparison holds because
        // u comes from the same literal 0.5f.
        const float lift = u == 0.5f ? 0.08f : 0.0f;
        Bullet(p, At(g, u, 0.14f + lift), g.width * 0.2f, g.height * 0.64f, kWhite);
    }
}

void DrawAttackBoost(UiPainter& p, const Rect& area) {
    const Rect g = Badge(p, area, Color::Hex(0xE63946), Color::Hex(0xA4161A));
    // A bold arrow up over a bullet: more damage.
    const Vector2 head[] = {At(g, 0.5f, 1.0f), At(g, 0.92f, 0.58f), At(g, 0.08f, 0.58f)};
    p.FillConvex(head, kWhite);
    // The shaft ends at 0.6, a little above the head's lower edge at 0.58, so no seam shows
    // between them.
    p.FillRect({g.x + g.width * 0.34f, g.y + g.height * 0.3f, g.width * 0.32f, g.height * 0.3f}, kWhite);
    // The bullet's base, set off from the shaft by a gap from 0.2 to 0.3 of the height.
    p.FillRect({g.x + g.width * 0.34f, g.y + g.height * 0.06f, g.width * 0.32f, g.height * 0.14f}, Color{1, 1, 1, 0.7f});
}

void DrawAttackSpeedBoost(UiPainter& p, const Rect& area) {
    const Rect g = Badge(p, area, Color::Hex(0x4CC9F0), Color::Hex(0x2A8FC4));
    // A lightning bolt, two convex halves.
    const Vector2 upper[] = {At(g, 0.62f, 1.0f), At(g, 0.2f, 0.42f), At(g, 0.52f, 0.42f), At(g, 0.74f, 0.6f)};
    const Vector2 lower[] = {At(g, 0.46f, 0.6f), At(g, 0.8f, 0.6f), At(g, 0.36f, 0.0f), At(g, 0.46f, 0.42f)};
    // The halves overlap between 0.42 and 0.6 of the height, which joins them into one bolt.
    p.FillConvex(upper, kWhite);
    p.FillConvex(lower, kWhite);
    // Speed lines on the left.
    p.StrokeLine(At(g, -0.02f, 0.74f), At(g, 0.2f, 0.74f), g.width * 0.06f, Color{1, 1, 1, 0.7f});
    p.StrokeLine(At(g, 0.0f, 0.24f), At(g, 0.16f, 0.24f), g.width * 0.06f, Color{1, 1, 1, 0.7f});
}

void DrawHeal(UiPainter& p, const Rect& area) {
    const Rect g = Badge(p, area, Color::Hex(0x52D273), Color::Hex(0x2E9E4F));
    // A heart with a repair cross cut into it.
    const float r = g.width * 0.24f;
    // The circles overlap in the middle (0.3 + 0.24 is more than 0.7 - 0.24), and the triangle
    // below covers their lower parts to form the heart's point.
    p.FillCircle(At(g, 0.3f, 0.62f), r, kWhite);
    p.FillCircle(At(g, 0.7f, 0.62f), r, kWhite);
    const Vector2 point[] = {At(g, 0.08f, 0.54f), At(g, 0.92f, 0.54f), At(g, 0.5f, 0.02f)};
    p.FillConvex(point, kWhite);
    // The same colour as the badge's dark disc, which makes the cross look cut out of the white.
    const Color cross = Color::Hex(0x2E9E4F);
    // Both bars are centred on the middle of the square: 0.43 + 0.07 and 0.28 + 0.22 each give
    // 0.5.
    p.FillRect({g.x + g.width * 0.43f, g.y + g.height * 0.28f, g.width * 0.14f, g.height * 0.44f}, cross);
    p.FillRect({g.x + g.width * 0.28f, g.y + g.height * 0.43f, g.width * 0.44f, g.height * 0.14f}, cross);
}

void DrawDeathBomb(UiPainter& p, const Rect& area) {
    const Rect g = Badge(p, area, Color::Hex(0x9B5DE5), Color::Hex(0x6A34B0));
    const Vector2 c = At(g, 0.44f, 0.4f);
    p.FillCircle(c, g.width * 0.36f, kInk);
    p.FillEllipse(c + Vector2{-g.width * 0.12f, g.height * 0.12f}, {g.width * 0.1f, g.height * 0.07f},
                  Color{1, 1, 1, 0.45f});
    p.FillRect({g.x + g.width * 0.6f, g.y + g.height * 0.66f, g.width * 0.14f, g.height * 0.12f}, kInk);
    // The fuse starts on top of the cap, at 0.78, and ends just short of the spark.
    p.StrokeLine(At(g, 0.68f, 0.78f), At(g, 0.82f, 0.92f), g.width * 0.05f, Color::Hex(0xEBD3A8));
    // The spark: a star of short rays.
    const Vector2 spark = At(g, 0.86f, 0.96f);
    p.FillCircle(spark, g.width * 0.07f, platform::SpriteLibrary::Palette::Gold);
    // Six rays 60 degrees apart. They start at 0.08, just outside the core's radius of 0.07.
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 3;
        const Vector2 d{std::cos(a), std::sin(a)};
        p.StrokeLine(spark + d * (g.width * 0.08f), spark + d * (g.width * 0.15f), g.width * 0.035f,
                     platform::SpriteLibrary::Palette::GoldLight);
    }
}

struct Icon {
    const char* name;
    void (*draw)(UiPainter&, const Rect&);
};

// A new icon needs its name in the header and a row here. The order of the rows is the order
// NameList prints.
constexpr Icon kIcons[] = {
    {AbilityIcons::MultiShoot, DrawMultiShoot},   {AbilityIcons::DoubleShoot, DrawDoubleShoot},
    {AbilityIcons::AttackBoost, DrawAttackBoost}, {AbilityIcons::AttackSpeedBoost, DrawAttackSpeedBoost},
    {AbilityIcons::Heal, DrawHeal},               {AbilityIcons::DeathBomb, DrawDeathBomb},
};

}  // namespace

void AbilityIcons::Register() {
    for (const Icon& icon : kIcons) {
        platform::SpriteLibrary::Register({icon.name, {kIconSize, kIconSize}, icon.draw});
    }
}

bool AbilityIcons::Has(std::string_view name) {
    // Comparing with a string_view compares the characters, not the pointers, so a name read from
    // data matches too.
    return std::any_of(std::begin(kIcons), std::end(kIcons), [name](const Icon& icon) { return name == icon.name; });
}

std::string AbilityIcons::NameList() {
    std::string list;
    // The separator goes in front of each name but the first. The conversion to std::string is
    // needed, since two C strings cannot be joined with +.
    for (const Icon& icon : kIcons) list += (list.empty() ? "" : ", ") + std::string(icon.name);
    return list;
}

}  // namespace rg
