// The progress bar: markers laid out from the pool and reused level after level, the icon put
// back at the start over the markers, and its slide to the next marker on game time.

#include "InGameTestSupport.h"

#include "core/TweenID.h"
#include "ui/TrainProcessUi.h"

#include <gtest/gtest.h>

#include <vector>

namespace rg::testing {
namespace {

using platform::Transform;

// Both references are bound when the fixture is built, so s must be declared first and the icon
// must already be set on the bar by then.
class TrainProcessUiTest : public ::testing::Test {
protected:
    HudScene s;
    TrainProcessUi& bar = s.hud.progress;
    Transform& icon = *bar.train.Get();

    // allCheckpoints holds the markers used by the current level from left to right, with the end
    // marker last.
    std::vector<float> MarkerXs() const {
        std::vector<float> xs;
        // Read through the layout, which is where the markers are drawn.
        for (const auto& marker : bar.allCheckpoints) {
            xs.push_back(platform::RectTransform::Of(marker.Get()->gameObject()).AnchoredPosition().x);
        }
        return xs;
    }
    int ActiveMarkers() const {
        int active = 0;
        // The pool is counted rather than allCheckpoints, so the end marker is left out and a
        // spare marker that was not switched off would show up as one too many.
        for (const auto& marker : bar.pools) active += marker.Get()->gameObject().activeSelf() ? 1 : 0;
        return active;
    }
};

// All cases run on the same bar in this order, and the order matters: the pool never shrinks, so
// its expected size is the largest count so far, 4, 5, 5, 5, 5 and then 6.
TEST_F(TrainProcessUiTest, LevelsReuseTheMarkersAndMakeNoneUntilALevelHasMore) {
    struct Case {
        int checkpoints;
        std::vector<float> xs;  // the pooled markers, then the end marker
        std::size_t poolSize;
    };
    // Markers start at -300 and are 600 divided by the checkpoint count apart, with the end marker
    // at 300. Four checkpoints give steps of 150 and five give 120. One leaves just the two ends,
    // and none leaves only the end marker.
    const Case cases[] = {
        {4, {-300, -150, 0, 150, 300}, 4},
        {5, {-300, -180, -60, 60, 180, 300}, 5},
        {3, {-300, -100, 100, 300}, 5},
        {1, {-300, 300}, 5},
        {0, {300}, 5},
        {6, {-300, -200, -100, 0, 100, 200, 300}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkpoints);
        bar.Setup(c.checkpoints);
        const std::vector<float> xs = MarkerXs();
        // The sizes must match before the loop, which indexes both lists by the same i.
        ASSERT_EQ(xs.size(), c.xs.size());
        for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-3f) << "marker " << i;
        EXPECT_EQ(bar.pools.size(), c.poolSize);
        EXPECT_EQ(ActiveMarkers(), c.checkpoints);
        EXPECT_EQ(bar.allCheckpoints.back().Get(), bar.lastCheckPoint.Get());
    }
}

TEST_F(TrainProcessUiTest, ThreeCheckpointsAfterFiveTakeTheFirstThreeMarkersAndLeaveTheRestOff) {
    bar.Setup(5);
    // The addresses are kept so that the second Setup can be shown to reuse these same objects in
    // the same order, not merely the same number of them.
    std::vector<Transform*> five;
    for (const auto& marker : bar.pools) five.push_back(marker.Get());

    bar.Setup(3);
    // Three pooled markers and the end marker.
    ASSERT_EQ(bar.allCheckpoints.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bar.allCheckpoints[static_cast<std::size_t>(i)].Get(), five[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(five[static_cast<std::size_t>(i)]->gameObject().activeSelf());
    }
    EXPECT_FALSE(five[3]->gameObject().activeSelf());
    EXPECT_FALSE(five[4]->gameObject().activeSelf());
    EXPECT_EQ(bar.allCheckpoints[3].Get(), bar.lastCheckPoint.Get());
}

TEST_F(TrainProcessUiTest, SetupPutsTheIconBackAtTheStartOverTheMarkersAndStopsItsSlide) {
    bar.Setup(2);
    bar.MoveToNextCheckpoint(1, 2.0f);
    platform::testing::StepSeconds(s.scene(), 1.0);
    // The icon has to have left the start by now. Otherwise the checks after the next Setup would
    // pass without anything having been put back.
    ASSERT_GT(icon.LocalPosition().x, bar.startPos + 1);

    // More markers than before: the new ones are made after the icon, which must still be on top.
    bar.Setup(6);
    EXPECT_FLOAT_EQ(icon.LocalPosition().x, bar.startPos);
    EXPECT_FLOAT_EQ(icon.LocalPosition().y, 0);
    // Later siblings are drawn over earlier ones, so being the last child is what puts the icon on
    // top.
    EXPECT_EQ(icon.Parent()->Children().back(), &icon);
    EXPECT_FALSE(s.scene().tweens().IsTweening(TweenID::TrainUIMoveToNextCheckpoint));
    // Another second of game time would expose a slide that outlived Setup and still pulled the
    // icon away.
    platform::testing::StepSeconds(s.scene(), 1.0);
    EXPECT_FLOAT_EQ(icon.LocalPosition().x, bar.startPos);
}

TEST_F(TrainProcessUiTest, TheIconReachesTheMarkerInTheRideTimeAndTheRidePauseHoldsIt) {
    bar.Setup(4);
    // World positions are used for both ends because the icon and the marker need not share a
    // parent, and local positions could then not be compared.
    const float target = bar.allCheckpoints[1].Get()->Position().x;
    const float start = icon.Position().x;
    bar.MoveToNextCheckpoint(1, 4.0f);
    platform::testing::StepSeconds(s.scene(), 2.0);
    // Two of the four seconds have passed, so an even slide is halfway. The margin is one percent
    // of the distance, which leaves room for frame rounding.
    EXPECT_NEAR(icon.Position().x, (start + target) / 2, std::abs(target - start) * 0.01f);

    // The ride pause stops the slide by its id.
    EXPECT_EQ(s.scene().tweens().Pause(TweenID::TrainUIMoveToNextCheckpoint), 1);
    const float held = icon.Position().x;
    platform::testing::StepSeconds(s.scene(), 3.0);
    EXPECT_FLOAT_EQ(icon.Position().x, held);
    s.scene().tweens().Play(TweenID::TrainUIMoveToNextCheckpoint);
    // Two seconds of the ride were left when it was paused, and the extra 0.1 covers rounding. Had
    // the pause used up ride time, the held position above would already have changed.
    platform::testing::StepSeconds(s.scene(), 2.1);
    EXPECT_NEAR(icon.Position().x, target, 1e-3f);
}

TEST_F(TrainProcessUiTest, AMarkerPastTheLevelsEndIsRefusedWithAMessage) {
    bar.Setup(2);
    const float before = icon.LocalPosition().x;
    // Two checkpoints give markers 0 and 1 plus the end marker 2, so -1 and 3 are the nearest
    // numbers outside the range on each side.
    for (int bad : {-1, 3}) {
        bar.MoveToNextCheckpoint(bad, 1.0f);
        EXPECT_TRUE(s.log->Contains("TrainProcessUi.MoveToNextCheckpoint: TrainProcessUi: no marker " +
                                    std::to_string(bad) + " (the level has markers 0 to 2)"));
    }
    // A slide started by a refused call would last one second, so stepping that long would show
    // it.
    platform::testing::StepSeconds(s.scene(), 1.0);
    EXPECT_FLOAT_EQ(icon.LocalPosition().x, before);
    // The end marker itself is a valid goal.
    bar.MoveToNextCheckpoint(2, 1.0f);
    platform::testing::StepSeconds(s.scene(), 1.1);
    EXPECT_NEAR(icon.Position().x, bar.lastCheckPoint.Get()->Position().x, 1e-3f);
}

}  // namespace
}  // namespace rg::testing
