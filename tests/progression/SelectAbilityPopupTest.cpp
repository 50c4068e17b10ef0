// The choice screen as the player meets it: the titles and the count of choices still to come,
// the chain of level-up choices spinning at once, taps that do nothing while a reel turns, the
// armed button taking the column's offer and the screen closing, and the sounds of a spin.
#include "SelectAbilityTestSupport.h"

#include "level/LevelManager.h"

#include <set>

namespace rg {
namespace {

using testing::ChoiceScene;

constexpr const char* kSpin = AbilityController::kSpinTweenId;

TEST(SelectAbilityPopupTest, TheStartOfALevelAsksForAStartingAbilityWithoutHintOrCount) {
    ChoiceScene s;
    s.game->currentTrainLevel = 1;
    s.screens->ShowSelectAbilityPopup(true, 0);

    ASSERT_TRUE(s.Shown());
    EXPECT_TRUE(s.popup().isShowed);
    EXPECT_TRUE(GameManager::IsPauseGame) << "the ride waits for the choice";
    EXPECT_EQ(s.popup().title->text, "选择开始能力");
    EXPECT_FALSE(s.popup().selectAbilityTextObj->activeSelf());
    EXPECT_FALSE(s.popup().abilityRemainingText->gameObject().activeSelf());
}

TEST(SelectAbilityPopupTest, TheArmedButtonTakesTheColumnsOfferAndTheLevelSetsOff) {
    ChoiceScene s;
    s.screens->ShowSelectAbilityPopup(true, 0);
    ASSERT_TRUE(s.StepUntil([&] { return s.AllArmed(); }));
    ASSERT_EQ(s.abilities->selectAbilities.size(), 3u);
    const Ability offer = s.abilities->selectAbilities[1];
    EXPECT_EQ(s.column(1).nameText->text, offer.DisplayName());
    const int taps = s.log->Count("Play sound Tap");

    s.TapColumn(1);
    EXPECT_EQ(s.Level(offer.abilityType), 1);
    EXPECT_EQ(s.TakenCount(), 1);
    EXPECT_EQ(s.log->Count("Play sound Tap"), taps + 1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(s.button(i).interactable) << "every button goes off at the same moment";
        EXPECT_EQ(s.button(i).onClick.ListenerCount(), 0);
    }
    // A second tap right after takes nothing more.
    s.TapColumn(0);
    EXPECT_EQ(s.TakenCount(), 1);
    EXPECT_TRUE(s.Shown()) << "the screen stays until the reset";

    platform::testing::StepSeconds(s.ui.scene, AbilitesSystem::kDelayAfterChoice + 0.05);
    EXPECT_FALSE(s.Shown());
    EXPECT_FALSE(s.popup().isShowed);
    EXPECT_FALSE(GameManager::IsPauseGame);
    EXPECT_EQ(s.log->Count("Open Right Gate"), 1) << "the level sets off";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.column(i).scroller->ScrollPosition(), 0) << "column " << i;
}

// With no reel to spin (columns unset, or no ability in the data) the choice is made inside Show
// and the screen closes at once; it must not stay flagged as open.
TEST(SelectAbilityPopupTest, AChoiceMadeWithoutReelsLeavesTheScreenClosed) {
    for (const bool noAbility : {false, true}) {
        SCOPED_TRACE(noAbility ? "no ability in the data" : "no column set");
        ChoiceScene s;
        if (noAbility) {
            s.abilities->SetAsset(AbilityAsset{});
        } else {
            for (auto& column : s.abilities->scrollers) column.Reset();
        }
        s.screens->ShowSelectAbilityPopup(true, 0);
        EXPECT_FALSE(s.Shown());
        EXPECT_FALSE(s.popup().isShowed);
        EXPECT_FALSE(GameManager::IsPauseGame);
    }
}

// Three levels gained in one pull: three choices in a row, each title naming the train's level,
// the count of those still to come, and the later ones spinning at once.
TEST(SelectAbilityPopupTest, AChainOfThreeCountsDownAndSpinsAtOnceAfterTheFirst) {
    SelectAbilityTuning tuning;
    tuning.delayScroll = 3;  // long enough to tell a waiting screen from one that spins at once
    ChoiceScene s(tuning);
    s.game->currentTrainLevel = 4;
    s.game->levelTrainIncreased = 3;
    s.game->ShowSelectAbility(0);

    struct Expected {
        const char* remaining;  // null: the count is hidden
        bool spinsAtOnce;
    };
    const Expected chain[] = {{"剩余能力: 2", false}, {"剩余能力: 1", true}, {nullptr, true}};
    for (std::size_t step = 0; step < std::size(chain); ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(s.StepUntil([&] { return s.Shown() && s.NoneArmed(); }, 1));
        EXPECT_EQ(s.popup().title->text, "你到达关卡4 ");
        EXPECT_TRUE(s.popup().selectAbilityTextObj->activeSelf());
        platform::GameObject& count = s.popup().abilityRemainingText->gameObject();
        if (chain[step].remaining) {
            EXPECT_TRUE(count.activeSelf());
            EXPECT_EQ(s.popup().abilityRemainingText->text, chain[step].remaining);
        } else {
            EXPECT_FALSE(count.activeSelf());
        }
        const bool spinning = s.StepUntil([&] { return s.ui.scene.tweens().IsTweening(kSpin); }, 0.5);
        EXPECT_EQ(spinning, chain[step].spinsAtOnce);

        ASSERT_TRUE(s.StepUntil([&] { return s.AllArmed(); }));
        s.TapColumn(static_cast<int>(step));
        platform::testing::StepSeconds(s.ui.scene, AbilitesSystem::kDelayAfterChoice + 0.05);
    }
    int levels = 0;
    for (const auto& [type, level] : s.abilities->abilitiesChoosed) levels += level;
    EXPECT_EQ(levels, 3) << "one ability per level gained";
    EXPECT_FALSE(s.Shown()) << "the chain is over";
    EXPECT_FALSE(GameManager::IsPauseGame);
}

TEST(SelectAbilityPopupTest, TapsBeforeAndDuringTheSpinDoNothing) {
    ChoiceScene s;
    s.screens->ShowSelectAbilityPopup(true, 0);
    s.ui.Frame();
    ASSERT_FALSE(s.ui.scene.tweens().IsTweening(kSpin)) << "still waiting for delayScroll";
    s.TapColumn(0);
    EXPECT_EQ(s.TakenCount(), 0);

    ASSERT_TRUE(s.StepUntil([&] { return s.ui.scene.tweens().IsTweening(kSpin); }));
    platform::testing::StepSeconds(s.ui.scene, 0.3);
    ASSERT_TRUE(s.column(2).IsSpinning());
    for (int i = 0; i < 3; ++i) s.TapColumn(i);
    EXPECT_EQ(s.TakenCount(), 0);
    EXPECT_EQ(s.log->Count("Play sound Tap"), 0);
    EXPECT_TRUE(s.NoneArmed());
}

// The reels stop one after another; a player who takes the first one stopped must not find a
// later reel arming itself afterwards, nor showing an ability that was never offered.
TEST(SelectAbilityPopupTest, AReelStillTurningWhenAnotherIsTakenFinishesOnItsOfferUnarmed) {
    ChoiceScene s;
    // Loops of 0.4 s and one more on the last reel: still turning when the first is armed (after
    // its 0.3 s settle), stopped before the reset half a second later.
    AbilityController& first = s.column(0);
    const float target = static_cast<float>(s.abilities->abilitiesPossible.size() - 1) * first.height + first.offsetPosition;
    for (int i : {0, 2}) s.column(i).speedSpin = target / 0.4f;
    s.column(2).loopCount = first.loopCount + 1;
    s.screens->ShowSelectAbilityPopup(true, 0);
    ASSERT_TRUE(s.StepUntil([&] { return s.column(0).IsArmed(); }));
    ASSERT_TRUE(s.column(2).IsSpinning());
    const Ability offer = s.abilities->selectAbilities[2];
    s.TapColumn(0);
    ASSERT_EQ(s.TakenCount(), 1);
    EXPECT_TRUE(s.column(2).IsSpinning());

    ASSERT_TRUE(s.StepUntil([&] { return !s.column(2).IsSpinning() && !s.column(2).scroller->IsSnapping(); }));
    ASSERT_TRUE(s.Shown()) << "stopped before the reset";
    EXPECT_EQ(s.column(2).nameText->text, offer.DisplayName());
    EXPECT_TRUE(s.NoneArmed());
    s.TapColumn(2);
    EXPECT_EQ(s.TakenCount(), 1);
}

// A reel still turning at the reset stops there: no snap, and no snap sound, behind a closed screen.
TEST(SelectAbilityPopupTest, TheResetStopsAReelStillTurning) {
    ChoiceScene s;
    s.screens->ShowSelectAbilityPopup(true, 0);
    ASSERT_TRUE(s.StepUntil([&] { return s.column(0).IsArmed(); }));
    s.TapColumn(0);
    platform::testing::StepSeconds(s.ui.scene, AbilitesSystem::kDelayAfterChoice + 0.05);
    ASSERT_FALSE(s.Shown());
    const int snaps = s.log->Count("Play sound SnapAbility");
    platform::testing::StepSeconds(s.ui.scene, 3);
    EXPECT_EQ(s.log->Count("Play sound SnapAbility"), snaps);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(s.column(i).IsSpinning()) << "column " << i;
        EXPECT_EQ(s.column(i).scroller->ScrollPosition(), 0) << "column " << i;
    }
}

TEST(SelectAbilityPopupTest, TheNameRunsThroughTheAbilitiesAndStopsOnTheOfferInItsGensFrame) {
    ChoiceScene s;
    s.screens->ShowSelectAbilityPopup(true, 0);
    std::set<std::string> seen;
    ASSERT_TRUE(s.StepUntil([&] {
        seen.insert(s.column(2).nameText->text);
        return s.AllArmed();
    }));
    EXPECT_GE(seen.size(), 4u) << "the label follows the cells going past";

    const AbilityBorderData borders = AbilityBorderData::Default();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Ability& offer = s.abilities->selectAbilities[static_cast<std::size_t>(i)];
        EXPECT_EQ(s.column(i).nameText->text, offer.DisplayName());
        EXPECT_EQ(s.column(i).borderImg->sprite(), borders.BorderFor(offer.abilityGenType));
    }
    EXPECT_EQ(s.log->Count("Play sound RollAbility"), 1);
    EXPECT_EQ(s.log->Count("Play sound SnapAbility"), 3) << "one stop per reel";
}

}  // namespace
}  // namespace rg
