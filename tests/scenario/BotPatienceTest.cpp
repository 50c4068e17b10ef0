// The bot presses only what a finger could press: the reel once every column has snapped and
// armed (so each policy really chooses among three), the gift cards once they have popped in,
// nothing under a dialog; it counts the last level's win from the win screen.

#include "scenario/BotScenario.h"

#include "app/AutoplayScreens.h"
#include "core/GameManager.h"
#include "progression/AbilitesSystem.h"
#include "progression/AbilityController.h"
#include "progression/AbilityGift.h"
#include "progression/AbilityGiftEndCheckpoint.h"
#include "train/TrainController.h"
#include "ui/Popup.h"

#include "platform/Random.h"

#include <algorithm>

namespace rg::scenario {
namespace {

using app::AutoplayBot;
using app::AutoplayMemory;
using app::AutoplayScreens;
using app::ChoicePolicy;
using app::Screen;

// True for an empty list too, so the caller first checks that there are three columns. An empty
// slot counts as not armed.
bool AllArmed() {
    for (const auto& column : AbilitesSystem::Instance().scrollers) {
        if (!column.Get() || !column.Get()->IsArmed()) return false;
    }
    return true;
}

// The profile starts past the tutorial and with 5000 coins, enough for both gift cards. The test
// that needs an empty purse clears it after the boot.
class BotPatience : public BotScenario {
protected:
    BotPatience() : BotScenario({{"TutorialShowed", 1}, {"CurrentCoin", 5000}}) {}

    // The gift screen as a checkpoint opens it: over the ride, the home screen gone.
    AbilityGiftEndCheckpoint& ShowGifts(std::function<void()> next) {
        // Opens the screen directly instead of playing up to a checkpoint. The tests pass an empty
        // `next`, so leaving the screen starts nothing.
        UiManager::Instance().homePage.Get()->gameObject().SetActive(false);
        AbilityGiftEndCheckpoint& gifts = *UiManager::Instance().abilityGiftEndCheckpoint.Get();
        gifts.Show(std::move(next));
        return gifts;
    }
};

TEST_F(BotPatience, TheReelIsChosenOnlyOnceEveryColumnIsArmed) {
    ASSERT_TRUE(run.BootToHome());
    run.PressPlay();
    ASSERT_TRUE(run.StepUntil([&] { return AutoplayScreens::Current(run.scene) == Screen::AbilityChoice; }, 5));
    // Without this count AllArmed would hold for an empty reel, and the column indexes 0 to 2
    // checked below would mean nothing.
    ASSERT_EQ(AbilitesSystem::Instance().scrollers.size(), 3u);

    platform::Button* chosen = nullptr;
    ASSERT_TRUE(run.StepUntil(
        [&] {
            // A fresh memory each frame, so an earlier answer can't influence this one. The button
            // is only asked for and not tapped, which leaves the reel open for the policy checks
            // below.
            AutoplayMemory memory;
            chosen = AutoplayScreens::ButtonToPress(run.scene, Screen::AbilityChoice, memory);
            // No button yet is the patience being tested, so it just waits another frame. The
            // armed check runs in the very frame of the first answer, before any column can
            // change.
            if (chosen) {
                EXPECT_TRUE(AllArmed()) << "a column was chosen while another still snapped";
            }
            return chosen != nullptr;
        },
        10));

    // Every policy chooses among the three armed columns.
    const auto& offer = AbilitesSystem::Instance().selectAbilities;
    // Turns the button the policy picks into its column index, or -1 when it belongs to no column.
    // The same index is used to read `offer`, so entry i must be the ability in column i.
    auto column = [&](ChoicePolicy policy) {
        AutoplayMemory memory;
        memory.policy = policy;
        platform::Button* button = AutoplayScreens::ButtonToPress(run.scene, Screen::AbilityChoice, memory);
        const auto& columns = AbilitesSystem::Instance().scrollers;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].Get()->selectAbilityRepresentButton.Get() == button) return static_cast<int>(i);
        }
        return -1;
    };
    EXPECT_EQ(column(ChoicePolicy::First), 0);
    const int damage = column(ChoicePolicy::Damage);
    ASSERT_GE(damage, 0);
    // Position in the damage order: MultiShoot 0, DoubleShoot 1, AttackBoost 2. Any other type
    // isn't found, so std::find returns the end and the rank is 3.
    auto rank = [](AbilityType type) {
        const AbilityType order[] = {AbilityType::MultiShoot, AbilityType::DoubleShoot, AbilityType::AttackBoost};
        return static_cast<int>(std::find(std::begin(order), std::end(order), type) - std::begin(order));
    };
    // The chosen rank may tie but not be beaten. Offered AttackBoost, DoubleShoot and an unlisted
    // type, the ranks are 2, 1 and 3, so only column 1 passes; with three unlisted types every
    // column does.
    for (const Ability& other : offer) {
        EXPECT_LE(rank(offer[static_cast<std::size_t>(damage)].abilityType), rank(other.abilityType))
            << "damage took " << offer[static_cast<std::size_t>(damage)].name << " over " << other.name;
    }
    // The random policy reaches every column and replays with its seed.
    std::set<int> reached;
    std::vector<int> first, again;
    // With the seed fixed the 60 picks are the same on each run, so the check that all three
    // columns come up can't fail by chance.
    platform::Random::Seed(11);
    for (int i = 0; i < 60; ++i) first.push_back(column(ChoicePolicy::Random));
    // Seeding again restarts the same sequence. No frame is stepped between the two loops, so
    // nothing in the scene draws numbers in between and shifts the picks.
    platform::Random::Seed(11);
    for (int i = 0; i < 60; ++i) again.push_back(column(ChoicePolicy::Random));
    reached.insert(first.begin(), first.end());
    EXPECT_EQ(reached, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(first, again);
}

TEST_F(BotPatience, GiftsAreTakenOnceTheirCardsHavePoppedIn) {
    ASSERT_TRUE(run.BootToHome());
    AbilityGiftEndCheckpoint& gifts = ShowGifts([] {});

    // Both affordable: the bot waits out the pop-in, then buys both, never pressing next first.
    AutoplayMemory memory;
    int bought = 0;
    ASSERT_TRUE(run.StepUntil(
        [&] {
            // A closed screen, or one that no longer takes taps, ends the wait before the bot is
            // asked again. This says nothing about how it ended, so the counts below decide.
            if (!gifts.gameObject().activeInHierarchy() || !gifts.TakesTaps()) return true;
            platform::Button* button = AutoplayScreens::ButtonToPress(run.scene, Screen::Gifts, memory);
            if (!button) return false;
            EXPECT_NE(button, gifts.nextCheckpointButton.Get()) << "next pressed with a gift on offer";
            ++bought;
            run.Tap(button->gameObject());
            return false;
        },
        5));
    // The first count is of taps, the second of gifts the ability system recorded. A tap that had
    // no effect would make them differ.
    EXPECT_EQ(bought, 2);
    EXPECT_EQ(AbilitesSystem::Instance().abilityGiftSelects.size(), 2u);
}

TEST_F(BotPatience, WithoutTheCoinsOneVideoACheckpointThenNext) {
    ASSERT_TRUE(run.BootToHome());
    GameManager::Instance().currentCoin = 0;
    AbilityGiftEndCheckpoint& gifts = ShowGifts([] {});
    AutoplayMemory memory;
    memory.attempt = 1;
    std::vector<platform::Button*> pressed;
    // The result is ignored because the size check below catches a timeout. Nothing is tapped, so
    // the screen stays as it was and only the memory can turn the second answer from the video to
    // next.
    run.StepUntil(
        [&] {
            platform::Button* button = AutoplayScreens::ButtonToPress(run.scene, Screen::Gifts, memory);
            if (button) pressed.push_back(button);
            return pressed.size() >= 2;
        },
        3);
    ASSERT_EQ(pressed.size(), 2u);
    EXPECT_EQ(pressed[0], gifts.abilityGift1.Get()->watchAdsOrBuyButton.Get()) << "a video for the first card";
    EXPECT_EQ(pressed[1], gifts.nextCheckpointButton.Get()) << "no second video at the same checkpoint";
}

TEST_F(BotPatience, AButtonUnderADialogIsNotPressable) {
    ASSERT_TRUE(run.BootToHome());
    const platform::Button* play = UiManager::Instance().homePage.Get()->startLevelButton.Get();
    // Shows the button can be pressed before the dialog opens, so the refusal below can only come
    // from the dialog.
    ASSERT_TRUE(AutoplayScreens::Pressable(play));
    Popup& dialog = *UiManager::Instance().confirmPopup.Get();
    dialog.ShowConfirmToClose("Notice", "covering the home screen", "OK", [] {});
    // Gives the dialog time to come up. The button under it stays active and interactable, so
    // Pressable has to notice what covers it, not just the button's own state.
    run.Step(60);
    EXPECT_TRUE(play->gameObject().activeInHierarchy() && play->IsInteractable()) << "only covered";
    EXPECT_FALSE(AutoplayScreens::Pressable(play)) << "the dialog takes the tap";
    EXPECT_TRUE(AutoplayScreens::Pressable(dialog.confirmButton.Get()));
    dialog.Close();
    run.Step();
    EXPECT_TRUE(AutoplayScreens::Pressable(play));
}

// Level 10 is the last in the table, so winning it leaves the current level at 10. The bot can't
// recognise this win by a rising level number.
class BotOnTheLastLevel : public BotScenario {
protected:
    BotOnTheLastLevel() : BotScenario({{"TutorialShowed", 1}, {"CurrentLevel", 10}}) {}
};

TEST_F(BotOnTheLastLevel, ItsWinCountsAndEndsTheRun) {
    ASSERT_TRUE(run.BootToHome());
    AutoplayBot& bot = AutoplayBot::Create(run.scene, run.input, {.levelsToWin = 1});
    // Stays -1 if onFinish is never called, which keeps that case apart from the success code 0.
    int code = -1;
    bot.onFinish = [&](int exitCode, const std::string&) { code = exitCode; };
    ASSERT_TRUE(run.StepUntil([&] { return bot.screen() == Screen::InLevel; }, 30));
    // Wins directly instead of fighting the level out. The wait above matters: the bot must have
    // seen the level running before its win can be counted.
    LevelManager::Instance().Win();
    ASSERT_TRUE(run.StepUntil([&] { return bot.outcome() != AutoplayBot::Outcome::Running; }, 30));
    EXPECT_EQ(bot.outcome(), AutoplayBot::Outcome::Won) << bot.reason();
    EXPECT_EQ(code, 0);
    ASSERT_EQ(bot.levels().size(), 1u);
    EXPECT_EQ(bot.levels()[0].level, 10);
    EXPECT_TRUE(bot.levels()[0].won);
    EXPECT_EQ(LevelManager::Instance().CurrentLevel(), 10) << "the table's last level stays in memory";
}

}  // namespace
}  // namespace rg::scenario
