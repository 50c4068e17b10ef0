// The recycling list scroller: cell positions, recycled views, snapping and its callback,
// velocity, and dragging with the finger.
#include "UiTestSupport.h"

#include "platform/ui/RecyclingScroller.h"

#include <gtest/gtest.h>

#include <set>

namespace rg::platform {
namespace {

using testing::StepSeconds;
using testing::UiScene;

// Exercises a list scroller whose 30 numbered cells share a handful of views. A data source
// answers the scroller's questions about count, size and view, and stamps each view with its
// index, so a test can read back which part of the list is on screen. The fixture joins source,
// scroller and snap callback and loads the list once; tests that change the count or spacing
// reload before checking. Flings and snaps need scene frames to advance.
class NumberCell final : public ScrollerCellView {
public:
    int shown = -1;
};

class Numbers final : public Component, public IScrollerDataSource {
public:
    int count = 30;
    float cellSize = 200;
    // Counts runs of the prefab's factory, not requests for a view; the gap between the two is
    // what recycling saves.
    int built = 0;
    // The height stays 0 here because the scroller stretches the view to the size the source
    // reports; a test below finds the 200 on screen.
    Prefab<NumberCell> cellTemplate{"NumberCell", [this](Scene& scene, Transform* parent) -> NumberCell& {
                                        ++built;
                                        GameObject& go = scene.CreateObject("Cell", parent);
                                        RectTransform::Of(go).sizeDelta = {300, 0};
                                        go.AddComponent<Image>();
                                        return go.AddComponent<NumberCell>();
                                    }};

    int GetNumberOfCells(RecyclingScroller&) override { return count; }
    float GetCellViewSize(RecyclingScroller&, int) override { return cellSize; }
    ScrollerCellView& GetCellView(RecyclingScroller& scroller, int dataIndex, int) override {
        NumberCell& cell = scroller.GetCellView(cellTemplate);
        // A recycled view still carries the number of its last cell, so it is stamped on every
        // request.
        cell.shown = dataIndex;
        return cell;
    }
};

struct Snap {
    int cellIndex, dataIndex;
    int shown;  // what the snapped view shows, -1 without one
};

// Members build on each other in declaration order: the scene, then the window, then the scroller
// on it. Reordering would use one before it exists.
struct ListFixture {
    UiScene ui;
    Image& viewport = ui.MakeImage("Reel", {0, 0}, {300, 600});  // three cells tall
    RecyclingScroller& scroller = viewport.gameObject().AddComponent<RecyclingScroller>();
    Numbers& numbers = ui.scene.CreateObject("Data").AddComponent<Numbers>();
    std::vector<Snap> snaps;

    ListFixture() {
        // With no spacing, cell n starts at 200 * n, which the positions in most tests rely on.
        scroller.spacing = 0;
        scroller.SetDataSource(&numbers);
        scroller.scrollerSnapped = [this](RecyclingScroller&, int cell, int data, ScrollerCellView* view) {
            snaps.push_back({cell, data, view ? static_cast<NumberCell*>(view)->shown : -1});
        };
        scroller.ReloadData();
    }

    std::set<int> Shown() const {
        std::set<int> out;
        for (NumberCell* c : ui.scene.FindObjectsOfType<NumberCell>()) out.insert(c->shown);
        return out;
    }
};

TEST(UiScroller, PositionsOfCellsAndTheCellAtAPosition) {
    ListFixture f;
    f.scroller.spacing = 20;
    f.numbers.count = 5;
    f.scroller.ReloadData();
    EXPECT_FLOAT_EQ(f.scroller.ContentSize(), 5 * 200 + 4 * 20);
    EXPECT_FLOAT_EQ(f.scroller.GetScrollPositionForDataIndex(0), 0);
    EXPECT_FLOAT_EQ(f.scroller.GetScrollPositionForDataIndex(4), 4 * 220);
    struct Case {
        float position;
        int cell;
    } cases[] = {{-50, 0}, {0, 0}, {199, 0}, {210, 0}, {220, 1}, {659, 2}, {880, 4}, {5000, 4}};
    // 210 lies in the gap after cell 0 (200..220) and 659 in the gap after cell 2 (640..660): a
    // gap belongs to the cell before it. Positions off either end give the first or last cell.
    for (const Case& c : cases) EXPECT_EQ(f.scroller.GetCellViewIndexAtPosition(c.position), c.cell) << c.position;
    // The limit is the start of the last cell, not content minus window, which would be 1080 - 600
    // = 480.
    EXPECT_FLOAT_EQ(f.scroller.MaxScrollPosition(), 880) << "the last cell can reach the top";

    f.scroller.SetScrollPosition(10000);
    EXPECT_FLOAT_EQ(f.scroller.ScrollPosition(), 880);
    f.scroller.SetScrollPosition(-3);
    EXPECT_FLOAT_EQ(f.scroller.ScrollPosition(), 0);
}

TEST(UiScroller, ScrollingThroughTheListRecyclesAFewViews) {
    ListFixture f;
    EXPECT_EQ(f.Shown(), (std::set<int>{0, 1, 2}));
    // Steps of 37 are shorter than a cell, so none is skipped, and past 0 none of them lands on a
    // cell start. The window then cuts into cells at its edges and touches up to four, hence the
    // bound of 4 on views built.
    for (float p = 0; p <= f.scroller.MaxScrollPosition(); p += 37) f.scroller.SetScrollPosition(p);
    f.scroller.JumpToDataIndex(10);
    EXPECT_EQ(f.Shown(), (std::set<int>{10, 11, 12}));
    EXPECT_LE(f.numbers.built, 4) << "views are reused, not rebuilt";

    // A visible cell's view sits where its cell is.
    ScrollerCellView* view = f.scroller.GetCellViewAtDataIndex(11);
    ASSERT_TRUE(view);
    const Rect cell = RectTransform::Of(view->gameObject()).ScreenRect();
    const Rect window = f.viewport.rectTransform().ScreenRect();
    EXPECT_NEAR(cell.y, window.y + 200, 1e-2f);
    EXPECT_NEAR(cell.height, 200, 1e-2f);
    EXPECT_FALSE(f.scroller.GetCellViewAtDataIndex(20));
}

TEST(UiScroller, SnapMovesTheNearestCellToTheSnapPointAndCallsBack) {
    ListFixture f;
    // The window's centre, 1050 + 300, lies in cell 6 (1200..1400).
    f.scroller.SetScrollPosition(1050);
    f.scroller.Snap();
    EXPECT_TRUE(f.scroller.IsSnapping());
    EXPECT_TRUE(f.snaps.empty()) << "the callback waits for the movement";
    StepSeconds(f.ui.scene, 0.5);
    EXPECT_FALSE(f.scroller.IsSnapping());
    // Cell 6 (1200..1400) centred in the 600-high window: 1300 - 300.
    EXPECT_FLOAT_EQ(f.scroller.ScrollPosition(), 1000);
    ASSERT_EQ(f.snaps.size(), 1u);
    EXPECT_EQ(f.snaps[0].cellIndex, 6);
    EXPECT_EQ(f.snaps[0].dataIndex, 6);
    EXPECT_EQ(f.snaps[0].shown, 6);

    // Already in place: no movement, and the callback still comes, at once.
    f.scroller.Snap();
    EXPECT_FALSE(f.scroller.IsSnapping());
    ASSERT_EQ(f.snaps.size(), 2u);
    EXPECT_EQ(f.snaps[1].dataIndex, 6);
}

TEST(UiScroller, VelocityDeceleratesEvenWhileTheGameIsFrozenAndSnapsWhenSlow) {
    ListFixture f;
    f.ui.scene.time().SetTimeScale(0);
    f.ui.Frame();
    // Lets the scroller snap by itself once it is slow; nothing here calls Snap().
    f.scroller.snapping = true;
    f.scroller.SetLinearVelocity(3000);
    f.ui.Frame();
    EXPECT_GT(f.scroller.ScrollPosition(), 0) << "moves on real time";
    EXPECT_LT(f.scroller.LinearVelocity(), 3000);
    StepSeconds(f.ui.scene, 5);
    EXPECT_EQ(f.scroller.LinearVelocity(), 0);
    ASSERT_EQ(f.snaps.size(), 1u);
    const float landed = f.scroller.ScrollPosition();
    // Start of the cell plus half a cell minus half the window puts the cell's middle in the
    // window's middle; for cell 6 that is 1200 + 100 - 300 = 1000.
    EXPECT_FLOAT_EQ(landed, f.scroller.GetScrollPositionForDataIndex(f.snaps[0].dataIndex) + 100 - 300);
}

TEST(UiScroller, TheFingerDragsTheListAndFlingsIt) {
    ListFixture f;
    f.scroller.SetScrollPosition(400);
    const Vector2 start = f.ui.Screen({0, 0});
    f.ui.Press(start);
    f.ui.Move(start + Vector2{0, -20});   // past the threshold: the drag begins
    f.ui.Move(start + Vector2{0, -120});  // up 100 more: the content follows the finger
    EXPECT_TRUE(f.scroller.IsDragging());
    // All travel since the press counts, including the 20 that started the drag: 400 + 120.
    EXPECT_FLOAT_EQ(f.scroller.ScrollPosition(), 520);
    f.ui.Move(start + Vector2{0, -20});
    EXPECT_FLOAT_EQ(f.scroller.ScrollPosition(), 420);
    f.ui.Move(start + Vector2{0, -60});
    f.ui.Move(start + Vector2{0, -100});
    f.ui.Release(start + Vector2{0, -100});
    EXPECT_FALSE(f.scroller.IsDragging());
    EXPECT_GT(f.scroller.LinearVelocity(), 0) << "let go while moving up";
    const float released = f.scroller.ScrollPosition();
    StepSeconds(f.ui.scene, 0.2);
    EXPECT_GT(f.scroller.ScrollPosition(), released + 10) << "the fling carries on";

    // A finger that rests before it lifts leaves the list still.
    f.scroller.SetLinearVelocity(0);
    f.ui.Press(start);
    f.ui.Move(start + Vector2{0, 30});
    // Frames without movement let the speed measured from the finger die away before the release.
    StepSeconds(f.ui.scene, 0.3);
    f.ui.Release(start + Vector2{0, 30});
    EXPECT_EQ(f.scroller.LinearVelocity(), 0);

    f.scroller.draggable = false;
    const float before = f.scroller.ScrollPosition();
    f.ui.Press(start);
    f.ui.Move(start + Vector2{0, -200});
    f.ui.Release(start + Vector2{0, -200});
    EXPECT_FLOAT_EQ(f.scroller.ScrollPosition(), before);
}

TEST(UiScroller, ReloadKeepsThePositionWithinTheNewLimitsAndAGoneSourceShowsNothing) {
    ListFixture f;
    f.scroller.SetScrollPosition(3000);
    f.numbers.count = 4;
    f.scroller.ReloadData();
    // Four cells allow at most 3 * 200 = 600, so 3000 is pulled back and only the last cell is
    // left in view.
    EXPECT_FLOAT_EQ(f.scroller.ScrollPosition(), 600);
    EXPECT_EQ(f.Shown(), (std::set<int>{3}));

    // The scroller is not told that its source goes away; the reload has to find that out. The
    // fixture's numbers reference must not be used after this.
    f.ui.scene.Destroy(f.numbers.gameObject());
    f.ui.Frame();
    f.scroller.ReloadData();
    EXPECT_EQ(f.scroller.NumberOfCells(), 0);
    EXPECT_TRUE(f.Shown().empty());
    f.scroller.Snap();
    EXPECT_TRUE(f.snaps.empty());
}

}  // namespace
}  // namespace rg::platform
