/*
 * Draws the three sprites of the experience bar in code and assembles the objects that show them.
 * Build registers the sprites, then creates frame, fill and badge under one root, with the label
 * inside the badge, and hands the fill image and the label to the ExpProcessUI component that
 * changes them later. Margins, badge and font size are shares of the bar's height, so a bar of
 * another height keeps its look.
 */
#include "progression/ExpProcessUIBuilder.h"

#include "core/Strings.h"
#include "ui/SpriteGeometry.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace rg {

using platform::Color;
using platform::GameObject;
using platform::Rect;
using platform::RectTransform;
using platform::SpriteLibrary;
using platform::UiPainter;
using platform::Vector2;

namespace {

using Palette = SpriteLibrary::Palette;

const Color kTrack = Color::Hex(0x1B1D2E);
const Color kRim = Color::Hex(0x2B2D42);
const Color kFill = Color::Hex(0x3FC8F5);
const Color kFillLight = Color::Hex(0xA6ECFF);
const Color kFillDeep = Color::Hex(0x2A8FD9);

using namespace sprite_geometry;

void DrawFrame(UiPainter& p, const Rect& r) {
    const float radius = r.height / 2;
    p.FillRoundedRect({r.x, r.y - r.height * 0.08f, r.width, r.height}, radius, Palette::Shade);  // drop shadow
    p.FillRoundedRect(r, radius, kRim);
    // The rim is 12% of the height on each side, 6.7 units at 56; Build insets the fill by the
    // same share above and below, so that it covers the track and not the rim.
    const Rect inner = Inset(r, r.height * 0.12f);
    p.FillRoundedRect(inner, inner.height / 2, kTrack);
    // Notches every tenth, faint, so progress reads at a glance.
    for (int i = 1; i < 10; ++i) {
        const float x = inner.x + inner.width * static_cast<float>(i) / 10;
        p.FillRect({x - 1.5f, inner.y + inner.height * 0.25f, 3, inner.height * 0.5f}, Color{1, 1, 1, 0.07f});
    }
}

void DrawFill(UiPainter& p, const Rect& r) {
    const float radius = r.height / 2;
    p.FillRoundedRect(r, radius, kFillDeep);
    // Starts 18% up, so the deep colour shows as a darker lower edge.
    p.FillRoundedRect({r.x, r.y + r.height * 0.18f, r.width, r.height * 0.82f}, radius * 0.82f, kFill);
    // The upper band and a shine line make it look like liquid light.
    p.FillRoundedRect({r.x + radius * 0.4f, r.y + r.height * 0.55f, std::max(0.0f, r.width - radius * 0.8f),
                       r.height * 0.28f},
                      r.height * 0.14f, kFillLight);
    // Both highlights are pulled in from the rounded ends, and max keeps their width from going
    // negative on a very narrow rectangle. At 880 by 44 this line starts 15.4 in and is 849.2
    // wide.
    p.FillRoundedRect({r.x + radius * 0.7f, r.y + r.height * 0.68f, std::max(0.0f, r.width - radius * 1.4f),
                       r.height * 0.08f},
                      r.height * 0.04f, Color{1, 1, 1, 0.7f});
}

void DrawBadge(UiPainter& p, const Rect& area) {
    const float s = std::min(area.width, area.height);
    const Vector2 c = area.Center();
    // A gold eight-point star plate behind a round face.
    std::array<Vector2, 16> star{};
    for (int i = 0; i < 16; ++i) {
        // Steps of 22.5 degrees from 11.25: even points reach half the badge's size, odd ones 0.4
        // of it, which gives eight tips with eight notches between.
        const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 8 + std::numbers::pi_v<float> / 16;
        const float reach = (i % 2 == 0 ? 0.5f : 0.4f) * s;
        star[static_cast<std::size_t>(i)] = c + Vector2{std::cos(a), std::sin(a)} * reach;
    }
    p.FillCircle({c.x, c.y - s * 0.04f}, s * 0.5f, Palette::Shade);
    // The star is not convex: fan it from its centre.
    for (std::size_t i = 0; i < star.size(); ++i) {
        // The modulo joins point 15 back to point 0 and closes the star.
        const std::array<Vector2, 3> wedge = {c, star[i], star[(i + 1) % star.size()]};
        p.FillConvex(wedge, Palette::GoldDark);
    }
    p.FillCircle(c, s * 0.37f, kRim);
    p.FillCircle(c, s * 0.33f, Palette::Gold);
    p.FillCircle({c.x, c.y + s * 0.03f}, s * 0.28f, Palette::GoldLight);
    p.FillEllipse({c.x - s * 0.12f, c.y + s * 0.18f}, {s * 0.1f, s * 0.06f}, Color{1, 1, 1, 0.55f});
}

GameObject& Node(platform::Scene& scene, platform::Transform& parent, const char* name) {
    return scene.CreateObject(name, &parent);
}

}  // namespace

void ExpProcessUIBuilder::RegisterSprites() {
    // The frame sprite stands for all three, so they have to be registered together; repeated
    // builds stop here.
    if (SpriteLibrary::Find(kFrameSprite)) return;
    SpriteLibrary::Register({kFrameSprite, {900, 56}, DrawFrame});
    SpriteLibrary::Register({kFillSprite, {880, 44}, DrawFill});
    SpriteLibrary::Register({kBadgeSprite, {120, 120}, DrawBadge});
}

ExpProcessUI& ExpProcessUIBuilder::Build(platform::Scene& scene, platform::Transform& parent, Vector2 size) {
    RegisterSprites();
    GameObject& root = Node(scene, parent, "ExpProcessUI");
    RectTransform& rootRect = RectTransform::Of(root);
    rootRect.sizeDelta = size;

    const float h = size.y;
    const float badge = h * 2.1f;

    GameObject& frame = Node(scene, root.transform(), "Frame");
    RectTransform& frameRect = RectTransform::Of(frame);
    frameRect.StretchToParent();
    auto& frameImage = frame.AddComponent<platform::Image>();
    frameImage.SetSprite(kFrameSprite);
    frameImage.raycastTarget = false;

    // The fill starts behind the badge's right half, inset from the frame's rim.
    const float inset = h * 0.12f;
    const float left = badge * 0.45f;
    GameObject& fill = Node(scene, root.transform(), "Fill");
    RectTransform& fillRect = RectTransform::Of(fill);
    fillRect.anchorMin = {0, 0};
    fillRect.anchorMax = {1, 1};
    // With anchors on the parent's edges, sizeDelta is added to the parent's size: at 900 by 56,
    // left is 52.9 and inset 6.7, so the fill is about 840.4 by 42.6. Shifting it right by half of
    // left takes most of the missing width from the badge's end.
    fillRect.sizeDelta = {-(left + inset), -2 * inset};
    fillRect.SetAnchoredPosition({left / 2, 0});
    auto& fillImage = fill.AddComponent<platform::Image>();
    fillImage.SetSprite(kFillSprite);
    fillImage.fillMethod = platform::Image::FillMethod::Horizontal;
    fillImage.fillOriginHorizontal = platform::Image::OriginHorizontal::Left;
    fillImage.fillAmount = 0;
    fillImage.raycastTarget = false;

    GameObject& badgeObject = Node(scene, root.transform(), "LevelBadge");
    RectTransform& badgeRect = RectTransform::Of(badgeObject);
    badgeRect.anchorMin = badgeRect.anchorMax = {0, 0.5f};
    badgeRect.sizeDelta = {badge, badge};
    // At height 56 the badge is 117.6 across with its centre 23.5 inside the bar's left end, so it
    // reaches 82.3 in and overlaps the start of the fill.
    badgeRect.SetAnchoredPosition({badge * 0.2f, 0});
    auto& badgeImage = badgeObject.AddComponent<platform::Image>();
    badgeImage.SetSprite(kBadgeSprite);
    badgeImage.raycastTarget = false;

    GameObject& label = Node(scene, badgeObject.transform(), "LevelText");
    RectTransform::Of(label).StretchToParent();
    auto& text = label.AddComponent<platform::Text>();
    // Stands until the first ResetFill writes the real level.
    text.text = Strings::Format("hud.train_level", 1);
    text.fontSize = badge * 0.27f;
    text.color = Palette::Ink;
    text.wordWrap = false;

    ExpProcessUI& bar = root.AddComponent<ExpProcessUI>();
    bar.expFillImg = &fillImage;
    bar.levelText = &text;
    return bar;
}

}  // namespace rg
