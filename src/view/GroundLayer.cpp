/*
 * Paints the track, the path and the grass for one tile of the ground. LayerArt::Draw asks for two
 * pictures, the flat bands and the details, and repeats each along x. It places the bands of all
 * tiles before the details, so a tuft or rail end that crosses a seam is not covered by the next
 * tile's grass. The scattered specks are laid out once per tile width and then reused.
 */
#include "view/GroundLayer.h"

#include <algorithm>
#include <cmath>

namespace rg {

using namespace rg::platform;

namespace {
const Color kGrass = Color::Hex(0x6FA352);
const Color kGrassDark = Color::Hex(0x5E9145);
const Color kGrassLight = Color::Hex(0x77AB59);
const Color kPath = Color::Hex(0xC9A66B);
const Color kPathEdge = Color::Hex(0xB08E57);
const Color kBallast = Color::Hex(0xA09484);
const Color kBallastShade = Color::Hex(0x857A6C);
const Color kSleeper = Color::Hex(0x6B4A33);
const Color kSleeperTop = Color::Hex(0x83603F);
const Color kRail = Color::Hex(0xC3CBD3);
const Color kRailShade = Color::Hex(0x6E7680);
const Color kStone = Color::Hex(0x9AA0A6);
const Color kPetal = Color::Hex(0xFFF4DC);
const Color kPetalGold = Color::Hex(0xFFC93C);

// Local y of the pieces, top to bottom.
constexpr float kBedTop = 0.3f;
// The bed ends 0.1 above the path's top; a strip of dark grass fills the gap.
constexpr float kBedBottom = -0.95f;
constexpr float kFarRail = 0;        // rail top
constexpr float kNearRail = -0.62f;  // rail top
constexpr float kRailHeight = 0.13f;
constexpr float kPathTop = -1.05f;
constexpr float kPathBottom = -2.2f;
constexpr float kGroundBottom = -14;
}  // namespace

void GroundLayer::Layout() {
    // Rebuilds only when the width changes. The stored width starts at 0, and LayerArt::Draw skips
    // widths that are not positive, so the first drawing does lay out.
    if (laidOutFor_ == tileWidth) return;
    laidOutFor_ = tileWidth;
    specks_.clear();
    // The fixed seed gives the same scatter on each run. Each Range call advances the dice, so
    // adding or reordering calls moves all the specks that follow.
    Dice dice(0x6120u);
    // A tile 20 wide gets 44 specks on the grass and, further down, 16 pebbles.
    const int count = static_cast<int>(tileWidth * 2.2f);
    for (int i = 0; i < count; ++i) {
        const float pick = dice.Range(0, 1);
        // About 55% tufts, 20% stones and 25% flowers.
        const Kind kind = pick < 0.55f ? Kind::Tuft : (pick < 0.75f ? Kind::Stone : Kind::Flower);
        // Heights run from -10 to -2.5, which keeps these specks below the path.
        specks_.push_back({kind, dice.Range(0, tileWidth), dice.Range(kGroundBottom + 4, kPathBottom - 0.3f),
                           dice.Range(0.7f, 1.3f)});
    }
    // Pebbles on the dirt path.
    for (int i = 0; i < static_cast<int>(tileWidth * 0.8f); ++i) {
        specks_.push_back({Kind::Pebble, dice.Range(0, tileWidth), dice.Range(kPathBottom + 0.15f, kPathTop - 0.15f),
                           dice.Range(0.6f, 1.2f)});
    }
}

void GroundLayer::DrawBackdrop(WorldPainter& painter, float fromX, float toX) {
    const float mid = (fromX + toX) / 2;
    const float width = toX - fromX;
    // Expects the top edge first: the height is top - bottom and would turn negative if they were
    // swapped.
    auto band = [&](float top, float bottom, Color color) {
        painter.FillRect({mid, (top + bottom) / 2}, {width, top - bottom}, color);
    };
    // Later bands paint over earlier ones, so the broad areas go first and their edge lines after
    // them.
    band(kPathBottom, kGroundBottom, kGrass);
    // Soft lighter swathes give the field some depth.
    band(kPathBottom - 2.2f, kPathBottom - 3.4f, kGrassLight);
    band(kPathBottom - 5.6f, kPathBottom - 7.2f, kGrassLight);
    band(kPathTop, kPathBottom, kPath);
    band(kPathTop, kPathTop - 0.08f, kPathEdge);
    band(kPathBottom + 0.06f, kPathBottom - 0.06f, kGrassDark);
    // Starts 0.02 above the bed's bottom; the ballast drawn next covers that overlap, so no gap
    // can show between them.
    band(kBedBottom + 0.02f, kPathTop, kGrassDark);
    band(kBedTop, kBedBottom, kBallast);
    band(kBedBottom + 0.12f, kBedBottom, kBallastShade);
}

void GroundLayer::DrawTile(WorldPainter& painter, float left) {
    Layout();
    // Sleepers across the bed, slightly slanted for depth.
    const int sleepers = std::max(1, static_cast<int>(std::lround(tileWidth / kSleeperSpacing)));
    const float spacing = tileWidth / static_cast<float>(sleepers);
    for (int i = 0; i < sleepers; ++i) {
        // The half step centres each sleeper in its slot, so the gap across a seam equals the gaps
        // inside the tile.
        const float x = left + (static_cast<float>(i) + 0.5f) * spacing;
        // 0.4 wide at the near end and 0.28 at the far end.
        const Vector2 sleeper[] = {{x - 0.2f, kNearRail - 0.3f}, {x + 0.2f, kNearRail - 0.3f},
                                   {x + 0.14f, kFarRail + 0.16f}, {x - 0.14f, kFarRail + 0.16f}};
        painter.FillConvex(sleeper, kSleeper);
        painter.FillRect({x, kNearRail - 0.26f}, {0.4f, 0.08f}, kSleeperTop);
    }
    // The rails run the whole tile; the tiles meet end to end.
    const float mid = left + tileWidth / 2;
    for (float top : {kFarRail, kNearRail}) {
        // The near rail is a fifth thicker, 0.156 against 0.13, to look closer.
        const float h = top == kNearRail ? kRailHeight * 1.2f : kRailHeight;
        // Each end runs past the tile by at least 0.01, so neighbouring rails overlap instead of
        // leaving a hairline.
        const float length = tileWidth + 2 * std::max(0.01f, SeamOverlap());
        painter.FillRect({mid, top - h / 2}, {length, h}, kRailShade);
        painter.FillRect({mid, top - h * 0.2f}, {length, h * 0.45f}, kRail);
    }
    for (const Speck& s : specks_) {
        const Vector2 at{left + s.x, s.y};
        switch (s.kind) {
            case Kind::Tuft: {
                const float k = 0.22f * s.size;
                const Vector2 blade1[] = {{at.x - k, at.y}, {at.x - k * 0.3f, at.y}, {at.x - k * 0.9f, at.y + k * 1.6f}};
                const Vector2 blade2[] = {{at.x - k * 0.4f, at.y}, {at.x + k * 0.4f, at.y}, {at.x, at.y + k * 2.1f}};
                const Vector2 blade3[] = {{at.x + k * 0.3f, at.y}, {at.x + k, at.y}, {at.x + k * 0.9f, at.y + k * 1.5f}};
                painter.FillConvex(blade1, kGrassDark);
                painter.FillConvex(blade2, kGrassDark);
                painter.FillConvex(blade3, kGrassDark);
                break;
            }
            case Kind::Stone:
                painter.FillEllipse({at.x, at.y}, {0.2f * s.size, 0.12f * s.size}, kStone);
                painter.FillEllipse({at.x - 0.05f * s.size, at.y + 0.03f * s.size}, {0.09f * s.size, 0.05f * s.size},
                                    Color{1, 1, 1, 0.35f});
                break;
            case Kind::Flower:
                // Flowers above size 1 are gold throughout; the others are pale with a gold heart.
                painter.FillCircle(at, 0.09f * s.size, s.size > 1 ? kPetalGold : kPetal);
                painter.FillCircle(at, 0.035f * s.size, kPetalGold);
                break;
            case Kind::Pebble:
                painter.FillEllipse(at, {0.09f * s.size, 0.05f * s.size}, kPathEdge);
                break;
        }
    }
}

}  // namespace rg
