/*
 * Draws the boss warning: a band that springs open, then shows scrolling hazard stripes, two
 * spider marks and pulsing text. Enabling the object stores the start time and fetches the texts;
 * Populate works out the whole picture from the time passed since then, so each new activation
 * replays the opening. Build returns the object inactive, and activating it starts the show.
 */
#include "combat/BossWarningBanner.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include "core/Strings.h"

namespace rg {

using platform::Color;
using platform::Rect;
using platform::Vector2;

namespace {

constexpr float kWidth = 1080;
constexpr float kHeight = 230;
constexpr float kStripe = 26;  // height of each hazard edge

const Color kBlood = Color::Hex(0x8E1020);
const Color kRed = Color::Hex(0xD62839);
const Color kHazard = Color::Hex(0xFFC93C);
const Color kInk = Color::Hex(0x1B1B2F);
const Color kCream = Color::Hex(0xFFF3E0);

// Multiplies the colour's own alpha instead of replacing it.
Color Alpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

// Fills a dark strip, then lays slanted stripes 26 wide at every 52 units, shifted by `scroll`.
void HazardEdge(platform::UiPainter& g, const Rect& r, float y, float scroll) {
    g.FillRect({r.x, y, r.width, kStripe}, kInk);
    const float step = 2 * kStripe;
    // Starts a full step early because std::fmod returns a negative shift for a negative scroll;
    // the pattern repeats every 52 units, so the jump back is not seen.
    for (float x = r.x - step + std::fmod(scroll, step); x < r.Right() + step; x += step) {
        const std::array<Vector2, 4> band{Vector2{x, y}, Vector2{x + kStripe, y}, Vector2{x + 2 * kStripe, y + kStripe},
                                          Vector2{x + kStripe, y + kStripe}};
        std::array<Vector2, 4> clipped = band;
        // Keeps the corners inside the strip; a stripe wholly outside shrinks to no width.
        for (Vector2& p : clipped) p.x = std::clamp(p.x, r.x, r.Right());
        g.FillConvex(clipped, kHazard);
    }
}

// A spider seen from above: body, head and eight bent legs.
void SpiderMark(platform::UiPainter& g, Vector2 c, float s, Color color) {
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 4; ++i) {
            // Four legs per side at -50, -17, 16 and 49 degrees; `side` mirrors them. Knee and
            // foot are shifted opposite ways in y, which gives the bend.
            const float a = (-50.0f + 33.0f * static_cast<float>(i)) * std::numbers::pi_v<float> / 180.0f;
            const Vector2 knee{c.x + side * std::cos(a) * 0.55f * s, c.y + std::sin(a) * 0.55f * s + 0.15f * s};
            const Vector2 foot{c.x + side * std::cos(a) * 0.95f * s, c.y + std::sin(a) * 0.95f * s - 0.2f * s};
            g.StrokeLine(c, knee, 0.09f * s, color);
            g.StrokeLine(knee, foot, 0.07f * s, color);
        }
    }
    g.FillEllipse({c.x, c.y - 0.12f * s}, {0.3f * s, 0.38f * s}, color);
    g.FillCircle({c.x, c.y + 0.32f * s}, 0.2f * s, color);
}

}  // namespace

void BossWarningBanner::OnEnable() {
    shownAt_ = time().RealTime();
    Strings::Assign(title, "boss.warning");
    Strings::Assign(subtitle, "boss.coming");
}

void BossWarningBanner::Populate(platform::UiPainter& g) {
    const Rect r = rectTransform().LocalRect();
    const float t = static_cast<float>(time().RealTime() - shownAt_);
    // Runs from 1 at the start to 0 at half of `pulseSeconds` and back to 1. The period is a
    // divisor, so it must not be zero.
    const float pulse = 0.5f + 0.5f * std::cos(t / pulseSeconds * 2 * std::numbers::pi_v<float>);
    // Slams in: the band opens from a line during its first fifth of a second.
    const float open = std::clamp(t / 0.2f, 0.0f, 1.0f);
    // Opens from a quarter of the height: with 230 it is 57.5 at first, 143.75 after 0.1 s and
    // full at 0.2 s.
    const float h = r.height * (0.25f + 0.75f * open);
    const Rect band{r.x, r.Center().y - h / 2, r.width, h};

    g.FillRect(band, Alpha(kBlood, 0.88f));
    g.FillRect({band.x, band.y + band.height * 0.3f, band.width, band.height * 0.4f}, Alpha(kRed, 0.35f + 0.4f * pulse));
    // Stripes, marks and text are laid out for the full height, so they wait until the band is
    // open.
    if (open < 1) return;
    HazardEdge(g, band, band.Bottom() - kStripe, t * 160);
    // The opposite sign makes the two edges scroll in opposite directions, at 160 units per
    // second.
    HazardEdge(g, band, band.y, -t * 160);

    const Vector2 mid = band.Center();
    const Color mark = Alpha(kInk, 0.85f);
    SpiderMark(g, {band.x + 110, mid.y}, 70 + 6 * pulse, mark);
    SpiderMark(g, {band.Right() - 110, mid.y}, 70 + 6 * pulse, mark);
    const float titleSize = 92 + 8 * pulse;
    // The dark copy, shifted by 4 units, is drawn first so that it lies behind the title as a
    // shadow.
    g.Text(title, {mid.x + 4, mid.y + 22 - 4}, titleSize, Alpha(kInk, 0.6f), platform::TextAlign::Center);
    g.Text(title, {mid.x, mid.y + 22}, titleSize, kCream, platform::TextAlign::Center);
    g.Text(subtitle, {mid.x, mid.y - 52}, 38, Alpha(kHazard, 0.75f + 0.25f * pulse), platform::TextAlign::Center);
}

platform::GameObject& BossWarningBanner::Build(platform::Scene& scene, platform::Transform& parent, float y) {
    platform::GameObject& go = scene.CreateObject("BossWarning", &parent);
    platform::RectTransform& rect = platform::RectTransform::Of(go);
    // Anchors and pivot sit in the middle, so `y` is measured from the parent's centre.
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = {kWidth, kHeight};
    rect.SetAnchoredPosition({0, y});
    BossWarningBanner& banner = go.AddComponent<BossWarningBanner>();
    // Lets touches pass through to whatever lies under the banner.
    banner.raycastTarget = false;
    go.SetActive(false);
    return go;
}

}  // namespace rg
