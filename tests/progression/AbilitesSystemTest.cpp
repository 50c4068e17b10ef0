// The ability system: the offers, taking abilities and their effects, gifts, the shot counts and
// the reported choices.

#include "progression/AbilitesSystem.h"
#include "progression/AbilityController.h"
#include "services/AnalyticsService.h"

#include "AbilityTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace rg::testing {
namespace {

using G = AbilityGenType;
using T = AbilityType;

// The scene with three bare columns on the system, so an offer is loaded rather than skipped.
struct OfferScene : AbilityScene {
    // Index i here is the same column as scrollers[i] and offer i, which lets a test compare a
    // column's strip with its own offer.
    std::array<AbilityController*, 3> columns{};

    // The level given here only sets up the base scene; Offer overwrites the current level before
    // each draw.
    explicit OfferScene(const AbilityAsset& asset = AbilityAsset::Defaults(), int level = 1) : AbilityScene(asset, level) {
        platform::Scene::Assembly assembly(scene);
        for (int i = 0; i < 3; ++i) {
            columns[static_cast<std::size_t>(i)] =
                &scene.CreateObject("Column" + std::to_string(i)).AddComponent<AbilityController>();
            abilities->scrollers[static_cast<std::size_t>(i)] = columns[static_cast<std::size_t>(i)];
        }
    }

    // Returns a reference to the system's live list, which the next call on the same scene fills
    // anew. Copy it when it has to outlive another draw. Seeding just before the setup makes the
    // result depend on the level, the seed and the scene's state, not on earlier draws.
    const std::vector<Ability>& Offer(int level, std::uint64_t seed) {
        game->currentTrainLevel = level;
        ListExtension::Seed(seed);
        abilities->SetupDataScrollers(false, 100);
        return abilities->selectAbilities;
    }
};

// Collects the gens over 300 seeds and compares whole sets, so a row fails both when a forbidden
// gen turns up and when an allowed one never does. The rows for levels 4 and 5 pin the border at
// which Explosive joins.
TEST(AbilityOfferTest, LevelRulesDecideWhichGensAreOffered) {
    struct Row {
        int level;
        // Only offer[0] is held to this narrower set: Bullets can be offered at level 1 but not in
        // the first column.
        std::set<G> firstGens;
        std::set<G> offeredGens;
    };
    const Row rows[] = {
        {1, {G::Boosts}, {G::Bullets, G::Boosts}},
        {2, {G::Boosts, G::Healths}, {G::Bullets, G::Boosts, G::Healths}},
        {4, {G::Boosts, G::Healths}, {G::Bullets, G::Boosts, G::Healths}},
        {5, {G::Boosts, G::Healths}, {G::Bullets, G::Boosts, G::Healths, G::Explosive}},
    };
    for (const Row& row : rows) {
        // A new scene for each level, so nothing taken or offered at one level can leak into the
        // next.
        OfferScene s;
        std::set<G> firsts, offered;
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            const std::vector<Ability>& offer = s.Offer(row.level, seed);
            ASSERT_EQ(offer.size(), 3u) << "level " << row.level << " seed " << seed;
            firsts.insert(offer[0].abilityGenType);
            for (const Ability& a : offer) offered.insert(a.abilityGenType);
            // Three comparisons cover every pair of the three offers; checking neighbours alone
            // would miss a repeat between the first and the last.
            EXPECT_NE(offer[0], offer[1]);
            EXPECT_NE(offer[0], offer[2]);
            EXPECT_NE(offer[1], offer[2]);
        }
        EXPECT_EQ(firsts, row.firstGens) << "level " << row.level;
        EXPECT_EQ(offered, row.offeredGens) << "level " << row.level;
    }
}

TEST(AbilityOfferTest, GensListedOnceNeverShareAnOffer) {
    AbilityAsset asset = AbilityAsset::Defaults();
    // Each gen number stands here once, which is the condition for the rule under test: a gen used
    // for one column is then gone for the others.
    asset.defaultGens = {0, 1, 2, 4};
    OfferScene s(asset);
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        const std::vector<Ability>& offer = s.Offer(6, seed);
        ASSERT_EQ(offer.size(), 3u);
        // A set drops repeats, so a size of 3 means three different gens.
        std::set<G> gens{offer[0].abilityGenType, offer[1].abilityGenType, offer[2].abilityGenType};
        EXPECT_EQ(gens.size(), 3u) << "seed " << seed;
    }
}

// The reel stops on its last cell, so the offer has to be the last entry of the strip or the
// player would see another ability than the one on offer.
TEST(AbilityOfferTest, EachColumnShowsEveryAbilityWithItsOfferLast) {
    OfferScene s;
    const std::vector<Ability> offer = s.Offer(5, 7);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::vector<Ability>& strip = s.columns[i]->_data;
        // The sizes must be equal before the permutation check, since its three-iterator form
        // takes the second range to be as long as the first.
        ASSERT_EQ(strip.size(), s.abilities->abilitiesPossible.size());
        EXPECT_EQ(strip.back(), offer[i]);
        EXPECT_TRUE(std::is_permutation(strip.begin(), strip.end(), s.abilities->abilitiesPossible.begin()));
    }
}

TEST(AbilityOfferTest, SameSeedSameOffer) {
    OfferScene a, b;
    // Each call seeds the generator itself, so the order in which the two arguments are evaluated
    // doesn't matter, and two scenes keep the returned references apart.
    EXPECT_EQ(a.Offer(5, 42), b.Offer(5, 42));
}

TEST(AbilityOfferTest, CappedAbilityIsNoLongerDrawn) {
    OfferScene s;
    // Double Shot at its cap of 3: the reels' random columns stop offering it.
    s.abilities->abilitiesChoosed = {{T::DoubleShoot, 3}, {T::MultiShoot, 2}};
    // Guards against a false pass: if Bullets were never drawn, Double Shot would be absent too
    // and the cap would not have been tested.
    bool multiSeen = false;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        // All three offers can be checked, the first included, because at level 5 the first column
        // holds Boosts or Healths and so never Double Shot.
        for (const Ability& a : s.Offer(5, seed)) {
            EXPECT_NE(a.abilityType, T::DoubleShoot) << "seed " << seed;
            multiSeen |= a.abilityType == T::MultiShoot;
        }
    }
    EXPECT_TRUE(multiSeen) << "below its cap Multi Shot is still offered";
}

TEST(AbilityOfferTest, OfferShortOfGensTakesAbilitiesFromAnyGen) {
    // Only Bullets in the draw, and both of its abilities at their caps: the random columns must
    // still be filled, with two abilities not yet offered.
    AbilityAsset asset = AbilityAsset::Defaults();
    // Gen 0 is Bullets, so once both its abilities are capped the list has nothing left to give.
    asset.defaultGens = {0};
    OfferScene s(asset);
    s.abilities->abilitiesChoosed = {{T::MultiShoot, 3}, {T::DoubleShoot, 3}};
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        const std::vector<Ability>& offer = s.Offer(5, seed);
        ASSERT_EQ(offer.size(), 3u);
        // Compares types, so one ability offered twice would shrink the set below 3.
        EXPECT_EQ(std::set<T>({offer[0].abilityType, offer[1].abilityType, offer[2].abilityType}).size(), 3u);
        // Starts at 1 because the caps bind only the random columns; the first column is filled
        // without them.
        for (std::size_t i = 1; i < 3; ++i) {
            EXPECT_NE(offer[i].abilityType, T::MultiShoot);
            EXPECT_NE(offer[i].abilityType, T::DoubleShoot);
        }
    }
}

TEST(AbilityOfferTest, WithoutAFirstColumnTheDrawStandsInForItAndTakesNoCap) {
    // An empty Boosts gen leaves level 1 without its first column: the first random offer then
    // skips the caps, as the first column would, and the offer is still three abilities.
    AbilityAsset asset = AbilityAsset::Defaults();
    asset.abilityData.abilityGens[static_cast<std::size_t>(G::Boosts)].abilities.clear();
    asset.defaultGens = {0};
    OfferScene s(asset);
    s.abilities->abilitiesChoosed = {{T::MultiShoot, 3}};
    // One hit over the 50 seeds is enough. Multi Shot is at its cap, so it can stand in the first
    // place only if that draw skipped the caps.
    bool cappedFirst = false;
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        const std::vector<Ability>& offer = s.Offer(1, seed);
        ASSERT_EQ(offer.size(), 3u);
        EXPECT_EQ(offer[0].abilityGenType, G::Bullets);
        cappedFirst |= offer[0].abilityType == T::MultiShoot;
    }
    EXPECT_TRUE(cappedFirst);
    EXPECT_TRUE(s.log->Contains("gen Boosts has no ability for the first column"));
}

// Time is never stepped here: with no reel to spin, the setup call itself takes offer 0, reports
// it and consumes the pending level-up, bringing the counter from 1 to 0.
TEST(AbilityOfferTest, NoColumnSetTakesTheFirstOfferAndGoesOnAtOnce) {
    AbilityScene s;
    s.game->levelTrainIncreased = 1;
    s.abilities->SetupDataScrollers(false, 0);
    EXPECT_TRUE(s.log->Contains("scrollers 0, 1, 2 not set"));
    ASSERT_EQ(s.abilities->abilitiesChoosed.size(), 1u);
    EXPECT_EQ(s.abilities->abilitiesChoosed[0].first, s.abilities->selectAbilities[0].abilityType);
    // The event is matched only up to the ability's number, since the draw decides which ability
    // is taken.
    EXPECT_TRUE(s.log->Contains("Analytics event " + AnalyticsService::Instance().VersionAndLevelName(
                                                          AnalyticsEventID::LEVEL_, "_ABILITY_")));
    EXPECT_EQ(s.game->levelTrainIncreased, 0) << "the next pending choice was asked for";
}

// ---- Taking abilities ----

AbilityAsset TableAsset() {
    // Short tables with easy numbers. In a Multi Shot entry the first value shortens the shoot
    // duration and the second raises the damage, so {0.1, 0.5} means 10 % less time and 50 % more
    // damage.
    AbilityAsset asset = AbilityAsset::Defaults();
    asset.abilityData.multiShoot.shootAndDamagelevels = {{0.1f, 0.5f}, {0.2f, 1.0f}};
    asset.abilityData.doubleShoot.baseDamagePercentLevels = {0.5f};
    asset.abilityData.attackBoost.baseDamagePercent = 0.5f;
    asset.abilityData.heal.restoreHpPercent = 0.3f;
    return asset;
}

// Effects build on the current values, not on the starting ones: damage goes 10 -> 15 -> 30 and
// duration 1 -> 0.9 -> 0.72. The shot count is one more than the level, hence 3 after two picks
// and 1 for an ability never taken.
TEST(AbilityChooseTest, MultiShootTwiceReadsItsSecondEntryAndAddsAVolley) {
    AbilityScene s(TableAsset());
    s.abilities->ChooseAbility(T::MultiShoot);
    EXPECT_EQ(s.gun->currentInfo.damage, 15);
    EXPECT_FLOAT_EQ(s.gun->currentInfo.shootDuration, 0.9f);
    s.abilities->ChooseAbility(T::MultiShoot);
    EXPECT_EQ(s.abilities->AbilityLevelOf(T::MultiShoot), 2);
    EXPECT_EQ(s.abilities->abilityLevel, 2);
    EXPECT_EQ(s.gun->currentInfo.damage, 30);                   // entry 1: +100 %
    EXPECT_FLOAT_EQ(s.gun->currentInfo.shootDuration, 0.72f);  // entry 1: -20 %
    EXPECT_EQ(s.abilities->ShootCount(T::MultiShoot), 3);
    EXPECT_EQ(s.abilities->ShootCount(T::DoubleShoot), 1) << "never taken";
}

TEST(AbilityChooseTest, TableReadPastItsEndRepeatsTheLastEntry) {
    // Gifts ignore caps: a third Double Shot on a one-entry table applies that entry again.
    AbilityScene s(TableAsset());
    // These calls only queue the ability; the levels and the damage change when the gifts are
    // applied below.
    for (int i = 0; i < 3; ++i) s.abilities->ChooseAbilityTemp(T::DoubleShoot);
    s.abilities->UpdateChooseAbilityGift();
    EXPECT_EQ(s.abilities->ShootCount(T::DoubleShoot), 4);
    // Damage is rounded after each step with halves going up: 22.5 becomes 23, then 34.5 becomes
    // 35. Rounding once at the end would give 33.75 -> 34.
    EXPECT_EQ(s.gun->currentInfo.damage, 35);  // 10 -> 15 -> 23 -> 35, +50 % each time
    EXPECT_FALSE(s.log->Contains("Error"));
}

// The level is counted apart from the table's effect, so the shot count rises to 2 while the
// damage stays at 10.
TEST(AbilityChooseTest, EmptyTableNamesItselfAndChangesNothing) {
    AbilityAsset asset = TableAsset();
    asset.abilityData.multiShoot.shootAndDamagelevels.clear();
    AbilityScene s(asset);
    s.abilities->ChooseAbility(T::MultiShoot);
    EXPECT_TRUE(s.log->Contains("multiShoot.shootAndDamagelevels is empty"));
    EXPECT_EQ(s.gun->currentInfo.damage, 10);
    EXPECT_EQ(s.abilities->ShootCount(T::MultiShoot), 2) << "the level still counts";
}

TEST(AbilityChooseTest, OnlyListedImmediateAbilitiesApplyAnEffect) {
    AbilityAsset asset = TableAsset();
    // Attack Boost is left off this list, so taking it records a level and leaves the gun alone.
    asset.abilityData.effectImmediateAbilities = {T::Heal};
    AbilityScene s(asset);
    s.abilities->ChooseAbility(T::AttackBoost);
    EXPECT_EQ(s.gun->currentInfo.damage, 10);
    EXPECT_EQ(s.abilities->AbilityLevelOf(T::AttackBoost), 1);
}

// The order shows in the numbers: Power Up first gives 15 -> 23 -> 46, while Multi Shot first
// would give 15 -> 30 -> 45.
TEST(AbilityGiftTest, GiftsApplyInPurchaseOrderEachAsOneLevel) {
    AbilityScene s(TableAsset());
    s.abilities->ChooseAbility(T::MultiShoot);  // taken on the reels before the checkpoint
    s.abilities->ChooseAbilityTemp(T::AttackBoost);
    s.abilities->ChooseAbilityTemp(T::MultiShoot);
    EXPECT_EQ(s.abilities->AbilityLevelOf(T::AttackBoost), 0) << "bought, not applied yet";
    // Drops the damage line written by the pick on the reels, so that only the changes made by the
    // gifts are collected.
    s.log->Clear();
    s.abilities->UpdateChooseAbilityGift();

    EXPECT_TRUE(s.abilities->abilityGiftSelects.empty());
    EXPECT_EQ(s.abilities->AbilityLevelOf(T::AttackBoost), 1);
    EXPECT_EQ(s.abilities->AbilityLevelOf(T::MultiShoot), 2);
    std::vector<std::string> changes;
    for (const auto& line : s.log->Lines()) {
        if (line.text.starts_with("ChangeBaseDamagePercent")) changes.push_back(line.text);
    }
    // 15 -> +50 % -> 23 (Power Up), then Multi Shot level 2 at +100 %.
    EXPECT_EQ(changes, (std::vector<std::string>{"ChangeBaseDamagePercent(50%) to 23",
                                                 "ChangeBaseDamagePercent(100%) to 46"}));
}

TEST(AbilityGiftTest, HealIsAppliedOnlyWhenTheStationAppliesTheGifts) {
    AbilityScene s(TableAsset());
    s.train->currentHp = 40;
    s.abilities->ChooseAbilityTemp(T::Heal);
    // Half a second passes to show that no timer applies the queued heal; the hit points move only
    // with the next call, from 40 by 30 to 70.
    s.Step(0.5);
    EXPECT_EQ(s.train->currentHp, 40);
    s.abilities->UpdateChooseAbilityGift();
    EXPECT_EQ(s.train->currentHp, 70);
    s.abilities->UpdateChooseAbilityGift();
    EXPECT_EQ(s.train->currentHp, 70) << "the list was emptied";
}

// ---- The choice from the screen ----

TEST(AbilityChooseEndWaveTest, ReportsTheChoiceWithItsSuffix) {
    // The number at the end of the suffix goes with the ability, 7 for Attack Boost in both rows
    // and 18 for Death Bomb, while START depends on isStartLevel alone.
    struct Row {
        bool isStartLevel;
        T type;
        const char* suffix;  // after the version and the level
    };
    const Row rows[] = {
        {true, T::AttackBoost, "_START_ABILITY_7"},
        {false, T::AttackBoost, "_ABILITY_7"},
        {false, T::DeathBomb, "_ABILITY_18"},
    };
    for (const Row& row : rows) {
        // The fresh scene gives each row its own log, so a count of exactly 1 also rules out a
        // report sent twice.
        AbilityScene s;
        s.abilities->isStartLevel = row.isStartLevel;
        s.abilities->ChooseAbilityEndWave(row.type);
        const std::string event =
            "Analytics event " + AnalyticsService::Instance().VersionAndLevelName(AnalyticsEventID::LEVEL_, row.suffix);
        EXPECT_EQ(s.log->Count(event), 1) << event;
    }
}

TEST(AbilityChooseEndWaveTest, NextPendingChoiceComesHalfASecondLater) {
    AbilityScene s;
    s.game->levelTrainIncreased = 1;
    s.abilities->isStartLevel = false;
    s.abilities->ChooseAbilityEndWave(T::AttackBoost);
    s.Step(0.4);
    EXPECT_EQ(s.game->levelTrainIncreased, 1);
    // The second tap must not restart the delay either: the check after the next step is 0.6 s
    // after the first tap but only 0.2 s after this one.
    s.abilities->ChooseAbilityEndWave(T::Heal);  // a second tap while the choice closes
    s.Step(0.2);
    EXPECT_EQ(s.game->levelTrainIncreased, 0) << "GameManager.ShowSelectAbility took the next level-up";
    EXPECT_EQ(s.abilities->AbilityLevelOf(T::Heal), 0) << "the second tap was ignored";
    // Waits well past another half second, so a second request queued by the ignored tap would
    // show as a further change of the counter.
    s.Step(1);
    EXPECT_EQ(s.game->levelTrainIncreased, 0);
}

// ---- Queries ----

TEST(AbilityQueryTest, TakenListFollowsTheAssetOrderAndResets) {
    AbilityScene s;
    // Taken in the reverse of the asset's order, so a list kept in order of taking would fail the
    // comparison.
    s.abilities->ChooseAbility(T::Heal);
    s.abilities->ChooseAbility(T::MultiShoot);
    std::vector<T> taken;
    for (const Ability& a : s.abilities->GetListAbilityChoosed()) taken.push_back(a.abilityType);
    EXPECT_EQ(taken, (std::vector<T>{T::MultiShoot, T::Heal}));
    s.abilities->ResetAbilityChoosed();
    EXPECT_TRUE(s.abilities->GetListAbilityChoosed().empty());
    EXPECT_EQ(s.abilities->ShootCount(T::MultiShoot), 1);
}

}  // namespace
}  // namespace rg::testing
