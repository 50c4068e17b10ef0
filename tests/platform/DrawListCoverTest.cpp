// Which part of a frame's list can show: what opaque bands as wide as the screen cover, drawn
// later, is left out by the backend, so the cover must be found exactly, never guessed.

#include "platform/render/DrawList.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace rg::platform {
namespace {

// Covering shapes in the cases below use this colour, which must count as opaque. Those about
// translucency change the alpha or draw under a pushed one.
const Color kOpaque = Color::Hex(0x336699);

struct CoverCase {
    std::string name;
    // Records the case's shapes into a list that starts empty, so command numbers count from the
    // case's own first shape.
    std::function<void(DrawList&)> draw;
    // The visible start: the command and how many triangles into it; nullopt: all shows.
    std::optional<std::pair<std::size_t, std::uint32_t>> start;
};

// GoogleTest finds this by argument lookup and shows the case's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

class DrawListCover : public ::testing::TestWithParam<CoverCase> {};

TEST_P(DrawListCover, StartsWhereTheLastFullCoverBegins) {
    DrawList list;
    GetParam().draw(list);
    const auto visible = list.FirstVisible();
    // Has to be an ASSERT: past this point a visible start also means an expected one, so both can
    // be dereferenced.
    ASSERT_EQ(visible.has_value(), GetParam().start.has_value());
    if (!visible) return;
    EXPECT_EQ(visible->command, GetParam().start->first);
    // The index is a position in the whole list's indices, not within the command. Each triangle
    // takes three, so an expected start of two triangles means the command's first index plus 6.
    EXPECT_EQ(visible->index, list.Commands()[visible->command].first + 3 * GetParam().start->second);
}

// Something under the cover: a circle, a text and a half-screen rectangle in a command of its own.
void Under(DrawList& list) {
    // The circle and the text end up as commands 0 and 1, so a cover drawn straight after them
    // begins at command 2, triangle 0. Changing what is drawn here shifts the expected starts.
    list.FillCircle({500, 500}, 100, Color::Hex(0xFF0000));
    list.AddText({.text = "hidden", .position = {100, 100}, .size = 48, .color = kOpaque});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawListCover,
    ::testing::Values(
        CoverCase{"NothingCovers", [](DrawList& l) { Under(l); }, std::nullopt},
        CoverCase{"OneScreenRectangle",
                  [](DrawList& l) {
                      Under(l);
                      l.FillRect({0, 0, 1080, 1920}, kOpaque);
                      // Drawn after the cover, so it shows and must not move the start.
                      l.FillCircle({300, 300}, 50, kOpaque);
                  },
                  std::make_pair(2, 0)},
        CoverCase{"OverlappingBandsStartAtTheFirstOfThem",
                  [](DrawList& l) {
                      Under(l);
                      // The bands span -1 to 481, 479 to 961, 959 to 1441 and 1439 to 1921, each
                      // overlapping the next by 2. No single one covers the screen, so the start
                      // is the first band, without which the top rows would be open.
                      for (int i = 0; i < 4; ++i) l.FillRect({-5, 480.0f * i - 1, 1090, 482}, kOpaque);
                  },
                  std::make_pair(2, 0)},
        CoverCase{"ALaterCoverWins",
                  [](DrawList& l) {
                      // This covers the screen too, but the two halves below cover it again later,
                      // so the start must move on to them.
                      l.FillRect({0, 0, 1080, 1920}, kOpaque);
                      Under(l);
                      // The lower half comes first: bands may complete a cover in any order, and
                      // the start is still the earliest one needed.
                      l.FillRect({0, 960, 1080, 960}, kOpaque);
                      l.FillRect({0, 0, 1080, 960}, kOpaque);
                  },
                  std::make_pair(2, 0)},
        CoverCase{"AGapBetweenBands",
                  [](DrawList& l) {
                      Under(l);
                      // Ends at 959 while the next band begins at 960, so one row stays open and
                      // nothing may be left out.
                      l.FillRect({0, 0, 1080, 959}, kOpaque);
                      l.FillRect({0, 960, 1080, 960}, kOpaque);
                  },
                  std::nullopt},
        CoverCase{"ATranslucentBand",
                  [](DrawList& l) {
                      Under(l);
                      l.FillRect({0, 0, 1080, 960}, kOpaque);
                      // An alpha of 0.99 still lets a little of the shapes beneath through, so
                      // this half does not count.
                      l.FillRect({0, 960, 1080, 960}, Color{0.2f, 0.4f, 0.6f, 0.99f});
                  },
                  std::nullopt},
        CoverCase{"AFadedCanvas",
                  [](DrawList& l) {
                      Under(l);
                      l.PushAlpha(0.5f);
                      // The colour itself is opaque. The pushed alpha of 0.5 is what makes the
                      // rectangle see-through.
                      l.FillRect({0, 0, 1080, 1920}, kOpaque);
                      l.PopAlpha();
                  },
                  std::nullopt},
        CoverCase{"NotTheWholeWidth",
                  [](DrawList& l) {
                      Under(l);
                      // Spans x from 1 to 1080, leaving the leftmost column open.
                      l.FillRect({1, 0, 1079, 1920}, kOpaque);
                  },
                  std::nullopt},
        CoverCase{"UnderAClip",
                  [](DrawList& l) {
                      Under(l);
                      l.PushClip({0, 0, 1080, 1000});
                      // The clip stops at y 1000, so the rows from there to 1920 stay uncovered
                      // although the rectangle itself reaches them.
                      l.FillRect({0, 0, 1080, 1920}, kOpaque);
                      l.PopClip();
                  },
                  std::nullopt},
        CoverCase{"ATiltedQuad",
                  [](DrawList& l) {
                      Under(l);
                      // The top edge falls from y 0 to 10 and the bottom edge from 1910 to 1920,
                      // so thin wedges at the top right and bottom left stay open.
                      l.FillQuad({0, 0}, {1080, 10}, {1080, 1920}, {0, 1910}, kOpaque);
                  },
                  std::nullopt},
        CoverCase{"MidCommandAfterOtherShapes",
                  [](DrawList& l) {
                      Under(l);
                      // Wider and taller than the screen on every side, so it takes nothing from
                      // the cover. A clip alone must not rule a cover out.
                      l.PushClip({-100, -100, 2000, 3000});
                      l.FillTriangle({0, 0}, {10, 0}, {0, 10}, kOpaque);  // two triangles, then the cover
                      l.FillTriangle({20, 0}, {30, 0}, {20, 10}, kOpaque);
                      // Shares its command with the two triangles before it, so the start lies
                      // inside the command, 6 indices after its first.
                      l.FillRect({0, 0, 1080, 1920}, kOpaque);
                      l.PopClip();
                  },
                  std::make_pair(2, 2)}),
    [](const auto& info) { return info.param.name; });

// The first command's clip after rows hidden by later opaque rectangles are taken off its ends.
struct RowsCase {
    std::string name;
    std::function<void(DrawList&)> cover;  // drawn after a full-screen shape and a text
    // The defaults are the whole screen height, so a case that names no rows expects no cut. A
    // fully hidden clip is expected as top and bottom both at 1920.
    float top = 0, bottom = Screen::kHeight;  // what is left of the first command's clip
};

void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.name; }

class DrawListVisibleRows : public ::testing::TestWithParam<RowsCase> {};

// The rectangle is in the picture's own coordinates, and AddPicture moves it by its offset: {0, 0,
// 700, 1000} placed at {-100, 1020} covers x -100 to 600 and y 1020 to 2020.
std::shared_ptr<const DrawList> RectPicture(const Rect& rect) {
    auto picture = std::make_shared<DrawList>();
    picture->FillRect(rect, kOpaque);
    return picture;
}

// How far, in screen units, a cut stays inside the cover: one that starts at 1020 leaves the clip
// ending at 1022.
constexpr float kMargin = 2;

TEST_P(DrawListVisibleRows, CutsOnlyWhatLaterOpaqueRowsHide) {
    DrawList list;
    list.FillRect({0, 0, 1080, 1920}, Color::Hex(0xFF0000));
    list.AddText({.text = "under", .position = {100, 1800}, .size = 48, .color = kOpaque});
    GetParam().cover(list);
    std::vector<Rect> clips;
    list.VisibleClips(kMargin, clips);
    // There is one clip for each command, in the same order, so clips[0] belongs to the
    // full-screen shape drawn first.
    ASSERT_EQ(clips.size(), list.Commands().size());
    EXPECT_FLOAT_EQ(clips[0].y, GetParam().top);
    EXPECT_FLOAT_EQ(clips[0].Bottom(), GetParam().bottom);
    // Only rows are cut, so the clip keeps the full screen width in every case.
    EXPECT_FLOAT_EQ(clips[0].x, 0);
    EXPECT_FLOAT_EQ(clips[0].width, Screen::kWidth);
    // The cover itself is never cut by what it covers.
    EXPECT_EQ(clips.back(), Rect::Intersect(list.Commands().back().clip, {0, 0, Screen::kWidth, Screen::kHeight}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawListVisibleRows,
    ::testing::Values(
        RowsCase{"NothingCovers", [](DrawList&) {}},
        // Side by side, as scrolled tiles are; the cut keeps a margin inside the cover.
        RowsCase{"TwoPicturesSideBySideAtTheBottom",
                 [](DrawList& l) {
                     // The two pictures span x -100 to 600 and 590 to 1290. Neither is as wide as
                     // the screen, but they overlap by 10 and together reach past both sides.
                     l.AddPicture(RectPicture({0, 0, 700, 1000}), {-100, 1020});
                     l.AddPicture(RectPicture({0, 0, 700, 1000}), {590, 1020});
                 },
                 0, 1020 + kMargin},
        RowsCase{"BandsAtTopAndBottom",
                 [](DrawList& l) {
                     // Covers rows -10 to 300 and the next band 1500 to 1930, so both ends of the
                     // clip are cut, to 298 and 1502.
                     l.FillRect({-10, -10, 1100, 310}, kOpaque);
                     l.FillRect({-10, 1500, 1100, 430}, kOpaque);
                 },
                 300 - kMargin, 1500 + kMargin},
        RowsCase{"AMiddleBandLeavesTheClipWhole", [](DrawList& l) { l.FillRect({-10, 800, 1100, 300}, kOpaque); }},
        // Exactly as wide as the screen: a backend's rounding could leave its edge columns open.
        RowsCase{"ABandNoWiderThanTheScreen", [](DrawList& l) { l.FillRect({0, 1500, 1080, 420}, kOpaque); }},
        RowsCase{"AGapBetweenTiles",
                 [](DrawList& l) {
                     // Spans x -10 to 590 while its neighbour begins at 595, so a strip 5 wide
                     // stays open through all the rows.
                     l.AddPicture(RectPicture({0, 0, 600, 1000}), {-10, 1020});
                     l.AddPicture(RectPicture({0, 0, 600, 1000}), {595, 1020});
                 }},
        RowsCase{"AFadedPicture",
                 [](DrawList& l) {
                     l.PushAlpha(0.5f);
                     l.AddPicture(RectPicture({0, 0, 1100, 1000}), {-10, 1020});
                     l.PopAlpha();
                 }},
        RowsCase{"ATranslucentBand",
                 [](DrawList& l) { l.FillRect({-10, 1020, 1100, 1000}, Color{0.2f, 0.4f, 0.6f, 0.99f}); }},
        RowsCase{"ACoverUnderAClipCoversOnlyInside",
                 [](DrawList& l) {
                     // Only rows 1200 to 1930 of the rectangle are drawn, so the cut begins from
                     // the clip's top, not the rectangle's.
                     l.PushClip({-10, 1200, 1100, 730});
                     l.FillRect({-10, -10, 1100, 1940}, kOpaque);
                     l.PopClip();
                 },
                 0, 1200 + kMargin},
        RowsCase{"AllHidden", [](DrawList& l) { l.AddPicture(RectPicture({0, 0, 1100, 1940}), {-10, -10}); }, 1920, 1920}),
    [](const auto& info) { return info.param.name; });

// A picture's rectangles are found once and kept: they must follow every change to its triangles.
TEST(DrawListOpaqueRects, FollowTheTrianglesAsTheyChange) {
    DrawList picture;
    picture.FillRect({0, 0, 200, 100}, kOpaque);
    picture.FillRect({0, 0, 50, 50}, kOpaque);                            // narrow
    picture.FillRect({0, 200, 300, 10}, Color{1, 1, 1, 0.99f});           // translucent
    picture.FillCircle({500, 500}, 100, kOpaque);                         // not a rectangle
    // The argument is the least width worth returning: at 100 the 50 wide rectangle is left out,
    // while the next call, at 10, has it.
    EXPECT_EQ(picture.OpaqueRects(100), (std::vector<Rect>{{0, 0, 200, 100}}));
    // Asking with another width must not hand back the list kept from the first call.
    EXPECT_EQ(picture.OpaqueRects(10), (std::vector<Rect>{{0, 0, 200, 100}, {0, 0, 50, 50}}));
    picture.Offset({10, 20});
    // Offset moves the triangles already there, so the kept rectangle goes from 0, 0 to 10, 20.
    EXPECT_EQ(picture.OpaqueRects(100), (std::vector<Rect>{{10, 20, 200, 100}}));
    picture.FillRect({0, 500, 400, 40}, kOpaque);
    // A rectangle added after the offset keeps its own coordinates and joins the result in drawing
    // order.
    EXPECT_EQ(picture.OpaqueRects(100), (std::vector<Rect>{{10, 20, 200, 100}, {0, 500, 400, 40}}));
    picture.Clear();
    EXPECT_TRUE(picture.OpaqueRects(100).empty());
}

}  // namespace
}  // namespace rg::platform
