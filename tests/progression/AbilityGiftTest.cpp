#include "progression/AbilityGift.h"

#include "progression/AbilitesSystem.h"
#include "progression/AbilityGiftBuilder.h"
#include "progression/AbilityGiftEndCheckpoint.h"
#include "train/TrainController.h"

#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include "level/LevelTestSupport.h"
#include "ui/ScreenTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace rg {
namespace {

using platform::Vector2;
using testing::LevelScene;
using testing::MakeCheckpoint;
using testing::MakeTable;
using testing::MakeTurn;

constexpr int kBoostsPrice = 150;
constexpr int kHealthsPrice = 100;

Level ThreeCheckpoints() {
    Level level;
    for (int i = 0; i < 3; ++i) {
        level.checkpointStations.push_back(MakeCheckpoint({{MakeTurn({Enemy(0, 2, 1, 1)})}}, 60));
    }
    return level;
}

// The level scene with a finger, a canvas holding the shipped gift screen, the shipped abilities
// and a train at half health; the level stands at its first checkpoint, gifts not yet shown.
class GiftScene : public LevelScene {
public:
    platform::InputSystem input{scene};
    platform::EventSystem events{scene, input};
    AbilityGiftEndCheckpoint* screen = nullptr;

    explicit GiftScene(int coins, const GiftNumbers& prices = {kBoostsPrice, kHealthsPrice, {}, {}})
        : LevelScene(MakeTable(ThreeCheckpoints(), 2)) {
        {
            platform::Scene::Assembly assembly(scene);
            auto& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<platform::Canvas>();
            screen = &BuildAbilityGiftEndCheckpoint(scene, canvas.transform(), prices);
        }
        UiManager::Instance().abilityGiftEndCheckpoint = screen;
        testing::MakeSoundManager(scene);
        lm().currentData = lm().levelData.levels[1];
        lm().checkpointIndex = 0;
        AbilitesSystem::Instance().SetAsset(AbilityAsset::Defaults());
        TrainController::Instance().SetCurrentHp(50);
        GameManager::Instance().SetCurrentCoin(coins);
        Step(0.1);
    }

    AbilityGift& boosts() { return *screen->abilityGift1.Get(); }
    AbilityGift& healths() { return *screen->abilityGift2.Get(); }
    platform::Button& next() { return *screen->nextCheckpointButton.Get(); }
    int Coins() { return GameManager::Instance().currentCoin; }
    bool Shown() { return screen->gameObject().activeSelf(); }
    float Alpha() { return screen->canvasGroup->alpha; }
    int Departures() { return Count("Open Right Gate"); }
    const std::vector<AbilityType>& Held() { return AbilitesSystem::Instance().abilityGiftSelects; }

    // The level's own way to the screen, and past the cards' pop-in.
    void OpenGifts() {
        lm().NextCheckPoint();
        Step(AbilityGift::kPopInSeconds + 0.05);
    }
    void Tap(platform::Component& widget) {
        const Vector2 at = platform::RectTransform::Of(widget.gameObject()).ScreenRect().Center();
        input.InjectPointer({platform::PointerPhase::Down, at});
        scene.Frame(platform::testing::kFrame);
        input.InjectPointer({platform::PointerPhase::Up, at});
        scene.Frame(platform::testing::kFrame);
    }
    bool ShowsPrice(AbilityGift& card) {
        return card.priceText->gameObject().activeInHierarchy() && !card.adsObj->activeInHierarchy();
    }
    // Until the station has applied the gifts and the train has set off through the right gate.
    bool WaitDeparted(int departures = 1) {
        return StepUntil([&] { return Count("Station move back and StartMoveAndSpawn Enemy") >= departures; }, 15);
    }
};

TEST(AbilityGiftScreen, ACardShowsItsPriceWithExactlyTheCoinsAndTheAdvertisementMarkWithOneLess) {
    struct Case {
        int coins;
        bool paysWithCoins;
    };
    for (const Case c : {Case{kBoostsPrice, true}, Case{kBoostsPrice - 1, false}}) {
        SCOPED_TRACE("coins " + std::to_string(c.coins));
        GiftScene s(c.coins);
        s.OpenGifts();
        AbilityGift& card = s.boosts();
        EXPECT_EQ(card.ability.abilityGenType, AbilityGenType::Boosts);
        EXPECT_EQ(s.healths().ability.abilityType, AbilityType::Heal);
        EXPECT_EQ(card.nameText->text, card.ability.DisplayName());
        EXPECT_EQ(s.ShowsPrice(card), c.paysWithCoins);
        if (c.paysWithCoins) {
            EXPECT_EQ(card.priceText->text, "150<sprite=0>");
        }

        s.Tap(*card.watchAdsOrBuyButton);
        const std::string taken = "Analytics event LEVEL_";
        const std::string suffix = AbilityGift::AnalyticsSuffix(card.ability.abilityType);
        const auto events = s.log->Lines();
        const bool reported = std::any_of(events.begin(), events.end(), [&](const auto& line) {
            return line.text.rfind(taken, 0) == 0 && line.text.ends_with(suffix);
        });
        EXPECT_EQ(reported, c.paysWithCoins) << suffix;
        if (c.paysWithCoins) {
            EXPECT_EQ(s.Coins(), 0);
            EXPECT_EQ(s.Held(), std::vector<AbilityType>{card.ability.abilityType});
            EXPECT_FALSE(card.gameObject().activeSelf());
            EXPECT_EQ(s.screen->buyCount, 1);
        } else {
            // No video can be shown yet: nothing is paid, nothing given, the card stays.
            EXPECT_TRUE(s.Logged("Ads CheckAndShowVideoReward: no rewarded video yet"));
            EXPECT_EQ(s.Coins(), kBoostsPrice - 1);
            EXPECT_TRUE(s.Held().empty());
            EXPECT_TRUE(card.gameObject().activeSelf());
            EXPECT_EQ(s.screen->buyCount, 0);
        }
    }
}

// With a price per level the cards ask the price of the level being played; past the list, its last.
TEST(AbilityGiftScreen, PricesByLevelFollowTheLevelPlayed) {
    const GiftNumbers prices{kBoostsPrice, kHealthsPrice, {40, 90}, {30, 70}};
    struct Case {
        int level;
        int boosts;
        int healths;
    };
    for (const Case c : {Case{1, 40, 30}, Case{2, 90, 70}, Case{3, 90, 70}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        GiftScene s(80, prices);
        s.lm().currentLevel = c.level;
        s.OpenGifts();
        EXPECT_EQ(s.boosts().price, c.boosts);
        EXPECT_EQ(s.healths().price, c.healths);
        // 80 coins: the level-1 cards are paid with coins, the level-2 boost only by a video.
        EXPECT_EQ(s.ShowsPrice(s.boosts()), 80 >= c.boosts);
        if (s.ShowsPrice(s.boosts())) {
            EXPECT_EQ(s.boosts().priceText->text, std::to_string(c.boosts) + "<sprite=0>");
        }
    }
}

TEST(AbilityGiftScreen, AfterTheFirstGiftTheOtherCardIsRepricedAndSlidesToTheMiddleBeforeItTakesTaps) {
    GiftScene s(kBoostsPrice + kHealthsPrice - 1);
    s.OpenGifts();
    AbilityGift& heal = s.healths();
    const float home = heal.WorldX();
    EXPECT_GT(home, 0.5f);
    EXPECT_TRUE(s.ShowsPrice(heal));

    s.Tap(*s.boosts().watchAdsOrBuyButton);
    EXPECT_EQ(s.Coins(), kHealthsPrice - 1);
    EXPECT_FALSE(s.ShowsPrice(heal));
    EXPECT_FALSE(heal.watchAdsOrBuyButton->interactable);
    s.Step(AbilityGiftEndCheckpoint::kMoveToMiddleSeconds + 0.05);
    EXPECT_NEAR(heal.WorldX(), 0.0f, 1e-3f);
    EXPECT_TRUE(heal.watchAdsOrBuyButton->interactable);

    // Going on with one gift: the station applies it, and the card is back home next time.
    s.Tap(s.next());
    EXPECT_TRUE(s.Logged("Ads CheckAndShowInterstitial NextStation"));
    ASSERT_TRUE(s.WaitDeparted());
    s.OpenGifts();
    EXPECT_NEAR(heal.WorldX(), home, 1e-3f);
    EXPECT_TRUE(s.boosts().gameObject().activeSelf());
}

TEST(AbilityGiftScreen, TakingBothGiftsStartsTheUpgradeAtOnceAndTheStationAloneHeals) {
    GiftScene s(kBoostsPrice + kHealthsPrice);
    s.OpenGifts();
    const AbilityType boost = s.boosts().ability.abilityType;
    s.Tap(*s.boosts().watchAdsOrBuyButton);
    s.Step(AbilityGiftEndCheckpoint::kMoveToMiddleSeconds + 0.05);
    s.Tap(*s.healths().watchAdsOrBuyButton);

    EXPECT_EQ(s.Coins(), 0);
    EXPECT_EQ(s.Held(), (std::vector<AbilityType>{boost, AbilityType::Heal}));
    EXPECT_TRUE(s.Logged("Ads CheckAndShowInterstitial NextStationChooseBothAbility"));
    EXPECT_FALSE(s.Logged("Ads CheckAndShowInterstitial NextStation"));
    // The screen stays up, invisible, while the table comes down.
    EXPECT_TRUE(s.Shown());
    EXPECT_EQ(s.Alpha(), 0.0f);
    EXPECT_TRUE(s.station->upgradeSkeleton->gameObject().activeSelf());
    EXPECT_EQ(TrainController::Instance().currentHp, 50);

    ASSERT_TRUE(s.StepUntil([&] { return s.Held().empty(); }, 5));
    EXPECT_GT(TrainController::Instance().currentHp, 50);
    EXPECT_EQ(AbilitesSystem::Instance().AbilityLevelOf(boost), 1);
    ASSERT_TRUE(s.WaitDeparted());
    EXPECT_FALSE(s.Shown());
    EXPECT_EQ(s.Alpha(), 1.0f);
    EXPECT_EQ(s.lm().checkpointIndex, 1);
}

TEST(AbilityGiftScreen, NextWithoutAGiftGoesStraightOnAfterTheInterstitialCheck) {
    GiftScene s(0);
    s.OpenGifts();
    s.Tap(s.next());
    EXPECT_TRUE(s.Logged("Ads CheckAndShowInterstitial NextStation"));
    EXPECT_FALSE(s.Shown());
    EXPECT_EQ(s.Departures(), 1);
    EXPECT_FALSE(s.station->upgradeSkeleton->gameObject().activeSelf());
}

// The fault: the invisible screen still took taps, so a second tap on next ran the upgrade and
// the departure twice and the level skipped a checkpoint.
TEST(AbilityGiftScreen, NoButtonOfTheScreenActsWhileTheUpgradeAnimationRuns) {
    GiftScene s(kBoostsPrice);
    s.OpenGifts();
    s.Tap(*s.boosts().watchAdsOrBuyButton);
    s.Step(AbilityGiftEndCheckpoint::kMoveToMiddleSeconds + 0.05);
    s.Tap(s.next());
    ASSERT_TRUE(s.screen->IsUpgrading());
    const int interstitials = s.Count("Ads CheckAndShowInterstitial NextStation");
    EXPECT_EQ(s.Count("Play sound Tap"), 2);

    // Taps where the buttons are, then clicks that do not even go through the finger.
    s.Tap(s.next());
    s.Tap(*s.healths().watchAdsOrBuyButton);
    s.next().onClick.Invoke();
    s.healths().watchAdsOrBuyButton->onClick.Invoke();
    s.Step(0.3);
    s.Tap(s.next());

    EXPECT_EQ(s.Count("Ads CheckAndShowInterstitial NextStation"), interstitials);
    EXPECT_EQ(s.Count("Play sound Tap"), 2);
    EXPECT_FALSE(s.Logged("Ads CheckAndShowVideoReward: no rewarded video yet"));
    EXPECT_EQ(s.screen->buyCount, 1);
    ASSERT_TRUE(s.WaitDeparted());
    s.Step(3);
    EXPECT_EQ(s.Departures(), 1);
    EXPECT_EQ(s.lm().checkpointIndex, 1);
    // A second call from the station finds nothing left to run.
    s.screen->NextCheckpoint();
    EXPECT_EQ(s.Departures(), 1);
}

// The invisible screen stays up while the station animates: the buttons of the screens under it
// (the pause button) get no touch until it has gone.
TEST(AbilityGiftScreen, WhileTheStationAnimatesTheInvisibleScreenCoversTheScreensUnderIt) {
    GiftScene s(kBoostsPrice);
    platform::Transform& canvas = *s.screen->transform().Parent();
    platform::GameObject& under = s.scene.CreateObject("Under", &canvas);
    under.transform().SetAsFirstSibling();
    platform::RectTransform::Of(under).StretchToParent();
    under.AddComponent<platform::Image>();
    int underClicks = 0;
    under.AddComponent<platform::Button>().onClick.AddListener([&] { ++underClicks; });

    s.OpenGifts();
    s.Tap(*s.boosts().watchAdsOrBuyButton);
    s.Step(AbilityGiftEndCheckpoint::kMoveToMiddleSeconds + 0.05);
    s.Tap(s.next());
    ASSERT_TRUE(s.screen->IsUpgrading());
    ASSERT_EQ(s.Alpha(), 0.0f);
    s.Tap(s.next());
    s.Tap(*s.healths().watchAdsOrBuyButton);
    EXPECT_EQ(underClicks, 0);
    EXPECT_EQ(s.Count("Play sound Tap"), 2) << "nor does the screen's own button act";

    ASSERT_TRUE(s.WaitDeparted());
    s.Tap(s.next());
    EXPECT_EQ(underClicks, 1);
}

// Leaving the level while the station animates (its set-up kills every tween, then stops the
// level): nothing of the screen may go on afterwards, no departure on the next screen, no gift
// carried into the next level.
TEST(AbilityGiftScreen, LeavingTheLevelDuringTheUpgradeEndsTheScreen) {
    GiftScene s(kBoostsPrice);
    s.OpenGifts();
    const AbilityType boost = s.boosts().ability.abilityType;
    s.Tap(*s.boosts().watchAdsOrBuyButton);
    s.Step(AbilityGiftEndCheckpoint::kMoveToMiddleSeconds + 0.05);
    s.Tap(s.next());
    ASSERT_TRUE(s.screen->IsUpgrading());
    ASSERT_EQ(s.Held().size(), 1u);

    s.scene.tweens().KillAll();
    s.lm().ChangeToHome();
    EXPECT_FALSE(s.Shown());
    EXPECT_EQ(s.Alpha(), 1.0f);
    EXPECT_TRUE(s.Held().empty());
    s.Step(10);
    EXPECT_EQ(s.Count("Station move back and StartMoveAndSpawn Enemy"), 0);
    EXPECT_EQ(s.Departures(), 0);
    EXPECT_EQ(AbilitesSystem::Instance().AbilityLevelOf(boost), 0);
}

TEST(AbilityGiftScreen, ACardPopsInAndTakesNoTapUntilItHasGrown) {
    GiftScene s(kBoostsPrice);
    s.lm().NextCheckPoint();
    AbilityGift& card = s.boosts();
    EXPECT_NEAR(card.transform().LocalScale().x, AbilityGift::kPopInScale, 1e-4f);
    EXPECT_FALSE(card.animator->enabled());
    s.Tap(*card.watchAdsOrBuyButton);
    EXPECT_EQ(s.Coins(), kBoostsPrice);

    s.Step(AbilityGift::kPopInSeconds);
    EXPECT_NEAR(card.transform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(card.animator->IsInState(AbilityGift::kIdleState));
    s.Tap(*card.watchAdsOrBuyButton);
    EXPECT_EQ(s.Coins(), 0);
}

TEST(AbilityGiftScreen, TheAnalyticsSuffixCarriesTheAbilitysValue) {
    EXPECT_EQ(AbilityGift::AnalyticsSuffix(AbilityType::DoubleShoot), "_CP_ABILITY_3");
    EXPECT_EQ(AbilityGift::AnalyticsSuffix(AbilityType::DeathBomb), "_CP_ABILITY_18");
}

TEST(AbilityGiftScreen, AScreenWithoutItsCardsNamesThemAndGoesOn) {
    LevelScene s(MakeTable(ThreeCheckpoints(), 2));
    s.lm().currentData = s.lm().levelData.levels[1];
    s.lm().NextCheckPoint();
    EXPECT_TRUE(s.Logged("AbilityGiftEndCheckpoint 'AbilityGiftEndCheckpoint': abilityGift1, abilityGift2, "
                         "nextCheckpointButton not set; going on to the next checkpoint without gifts"));
    EXPECT_EQ(s.Count("Open Right Gate"), 1);
}

}  // namespace
}  // namespace rg
