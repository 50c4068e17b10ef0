// One reel on its own: the spin over loopCount runs onto the last cell with no new cells, the snap
// arming the button with one handler, the reset, and a cell showing its icon.
#include "SelectAbilityTestSupport.h"

#include "platform/GameObject.h"
#include "platform/ui/SpriteLibrary.h"

namespace rg {
namespace {

using testing::ChoiceScene;

// One spin setting: how many runs the reel makes and how fast it scrolls, in scroll units per
// second.
struct LoopCase {
    int loopCount;
    float speedSpin;
};

class AbilityControllerSpin : public ::testing::TestWithParam<LoopCase> {};

// Times are derived from the reel's own length and speed, so the checks hold for each parameter
// set.
TEST_P(AbilityControllerSpin, RunsLoopCountTimesOntoTheLastCellThenArmsWithOneHandler) {
    const LoopCase c = GetParam();
    ChoiceScene s;
    s.popup().gameObject().SetActive(true);
    AbilityController& reel = s.column(0);
    reel.loopCount = c.loopCount;
    reel.speedSpin = c.speedSpin;
    reel.Reload(s.abilities->abilitiesPossible);
    s.ui.Frame();
    platform::RecyclingScroller& scroller = *reel.scroller;
    const int last = static_cast<int>(reel._data.size()) - 1;
    // A run ends `offsetPosition` away from the last cell's place; the snap then settles on the
    // place itself, which is checked after arming.
    const float target = scroller.GetScrollPositionForDataIndex(last) + reel.offsetPosition;
    const double run = target / c.speedSpin;

    reel.JumpToSpecifiedIndex();
    s.ui.Frame();
    // Counts inactive cells as well, so ones parked for reuse are not mistaken for new ones later.
    const auto cells = [&] {
        return scroller.Container().gameObject().GetComponentsInChildren<AbilityCellView>(true).size();
    };
    const std::size_t cellsAtStart = cells();
    // With loopCount 3 this stops after 2.5 runs: a reel that armed one run early would be caught
    // here.
    platform::testing::StepSeconds(s.ui.scene, run * (c.loopCount - 0.5));
    EXPECT_TRUE(reel.IsSpinning()) << "half a run before the last one ends";
    EXPECT_FALSE(reel.IsArmed());

    // Half a run is left, plus the snap; the limit of one run and a second leaves room for both.
    ASSERT_TRUE(s.StepUntil([&] { return reel.IsArmed(); }, run + 1));
    EXPECT_LT(s.ui.scene.time().RealTime(), run * (c.loopCount + 1) + 1);
    EXPECT_FLOAT_EQ(scroller.ScrollPosition(), scroller.GetScrollPositionForDataIndex(last)) << "settled on it";
    EXPECT_EQ(reel.nameText->text, reel._data.back().DisplayName());
    // Several runs must still add a single handler, or one tap would choose the ability more than
    // once.
    EXPECT_EQ(s.button(0).onClick.ListenerCount(), 1);
    EXPECT_EQ(cells(), cellsAtStart) << "the loops reuse the cells";
    EXPECT_EQ(s.log->Count("Play sound SnapAbility"), 1);
}

// Covers a single run, repeated runs, and more runs at a higher speed.
INSTANTIATE_TEST_SUITE_P(Loops, AbilityControllerSpin,
                         ::testing::Values(LoopCase{1, 5000}, LoopCase{3, 5000}, LoopCase{5, 8000}));

// The reel is armed first, so the reset has a handler and an interactable button to undo.
TEST(AbilityControllerTest, ResetScrollPositionGoesBackToTheFirstCellAndDisarms) {
    ChoiceScene s;
    s.popup().gameObject().SetActive(true);
    AbilityController& reel = s.column(1);
    reel.Reload(s.abilities->abilitiesPossible);
    reel.JumpToSpecifiedIndex();
    ASSERT_TRUE(s.StepUntil([&] { return reel.IsArmed(); }));

    reel.ResetScrollPosition();
    EXPECT_EQ(reel.scroller->ScrollPosition(), 0);
    EXPECT_FALSE(s.button(1).interactable);
    EXPECT_EQ(s.button(1).onClick.ListenerCount(), 0);
    EXPECT_FALSE(reel.IsArmed());
}

// Uses a strip with one unknown icon and one good one to compare both outcomes.
TEST(AbilityControllerTest, ACellShowsItsIconAtTheSpritesOwnSizeAndNamesAMissingOne) {
    ChoiceScene s;
    s.popup().gameObject().SetActive(true);
    AbilityController& reel = s.column(0);
    // A copy, so spoiling the first sprite leaves the ability asset as it was.
    std::vector<Ability> strip = s.abilities->abilitiesPossible;
    strip[0].sprite = "NoSuchIcon";
    reel.Reload(strip);
    s.ui.Frame();

    // The scroller hands back a general cell view; a null result means the cell is not there or is
    // of another type.
    auto* first = dynamic_cast<AbilityCellView*>(reel.scroller->GetCellViewAtDataIndex(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ability.name, strip[0].name);
    EXPECT_FALSE(first->avt->gameObject().activeSelf());
    EXPECT_TRUE(s.log->Contains("'NoSuchIcon' of the ability '" + strip[0].name + "'"));

    // Scrolls the second cell into place before asking for its view, since the scroller recycles a
    // limited set of cells.
    reel.scroller->SetScrollPosition(reel.scroller->GetScrollPositionForDataIndex(1));
    auto* second = dynamic_cast<AbilityCellView*>(reel.scroller->GetCellViewAtDataIndex(1));
    ASSERT_NE(second, nullptr);
    const platform::SpriteRef icon = platform::SpriteLibrary::Find(strip[1].sprite);
    ASSERT_TRUE(icon);
    EXPECT_EQ(second->avt->sprite(), icon);
    EXPECT_TRUE(second->avt->gameObject().activeSelf());
    // The image takes its width from the sprite, not from the cell.
    EXPECT_EQ(platform::RectTransform::Of(second->avt->gameObject()).Size().x, icon->nativeSize.x);
}

}  // namespace
}  // namespace rg
