// The ability asset: the shipped file, its loading messages and the check of what the ability
// system relies on.

#include "progression/AbilityData.h"

#include <gtest/gtest.h>

#include <functional>

namespace rg::testing {
namespace {

using T = AbilityType;

// Puts one message on each line, for substring searches and readable failure output.
std::string Joined(const platform::DataErrors& errors) {
    std::string all;
    for (const auto& e : errors) all += e + "\n";
    return all;
}

// Keeps the shipped file and the built-in defaults in step: a balance change in one that is not
// made in the other fails here for the fields compared.
TEST(AbilityDataTest, ShippedFileLoadsCleanPassesTheCheckAndMatchesTheDefaults) {
    platform::DataErrors errors;
    const AbilityAsset asset = AbilityAsset::Load(errors);
    EXPECT_TRUE(errors.empty()) << Joined(errors);
    // Loading reports problems in reading the file, while this check reports values that were read
    // but do not fit together; both must be empty.
    EXPECT_TRUE(CheckAbilityAsset(asset).empty()) << Joined(CheckAbilityAsset(asset));

    const AbilityAsset defaults = AbilityAsset::Defaults();
    // Stops the test on a mismatch, because the loop indexes both lists with the same g.
    ASSERT_EQ(asset.abilityData.abilityGens.size(), defaults.abilityData.abilityGens.size());
    for (std::size_t g = 0; g < asset.abilityData.abilityGens.size(); ++g) {
        EXPECT_EQ(asset.abilityData.abilityGens[g].abilities, defaults.abilityData.abilityGens[g].abilities) << "gen " << g;
    }
    EXPECT_EQ(asset.defaultGens, defaults.defaultGens);
    EXPECT_EQ(asset.abilityData.effectImmediateAbilities, defaults.abilityData.effectImmediateAbilities);
    EXPECT_EQ(asset.abilityData.doubleShoot.baseDamagePercentLevels, defaults.abilityData.doubleShoot.baseDamagePercentLevels);
    // Compares the number of levels only, not the values in them.
    EXPECT_EQ(asset.abilityData.multiShoot.shootAndDamagelevels.size(),
              defaults.abilityData.multiShoot.shootAndDamagelevels.size());
    EXPECT_FLOAT_EQ(asset.abilityData.heal.restoreHpPercent, defaults.abilityData.heal.restoreHpPercent);

    // The volley abilities stay in the Bullets gen.
    for (T type : {T::MultiShoot, T::DoubleShoot}) {
        // Stops before the next line would dereference a null result.
        ASSERT_NE(asset.abilityData.Find(type), nullptr);
        EXPECT_EQ(asset.abilityData.Find(type)->abilityGenType, AbilityGenType::Bullets);
    }
}

// Each row breaks one rule of an otherwise valid asset and expects a message naming the field, and
// where it matters the index, at fault.
TEST(AbilityDataTest, CheckNamesWhatTheSystemCannotWorkWith) {
    // `spoil` edits the asset in place; `message` is the part of the text that follows the file
    // name.
    struct Row {
        const char* what;
        std::function<void(AbilityAsset&)> spoil;
        const char* message;
    };
    // Indices in the messages follow from the defaults. For instance, defaultGens starts with
    // seven entries, so the 7 pushed onto it is reported as defaultGens[7]. In the first row,
    // DoubleShoot may be taken 4 times but its table has 3 entries, leaving the fourth without a
    // value.
    const Row rows[] = {
        {"capped table too short", [](AbilityAsset& a) { a.abilityData.abilityGens[0].abilities[1].maxSelect = 4; },
         "doubleShoot.baseDamagePercentLevels: has 3 entries but DoubleShoot can be taken 4 times"},
        {"uncapped empty table", [](AbilityAsset& a) { a.abilityData.multiShoot.shootAndDamagelevels.clear(); },
         "multiShoot.shootAndDamagelevels: is empty"},
        {"bomb as immediate", [](AbilityAsset& a) { a.abilityData.effectImmediateAbilities.push_back(T::DeathBomb); },
         "effectImmediateAbilities: DeathBomb has no effect when chosen"},
        {"heal on death", [](AbilityAsset& a) { a.abilityData.effectOnEnemyDeathAbilities.push_back(T::Heal); },
         "effectOnEnemyDeathAbilities: Heal has no effect to show"},
        {"gens swapped", [](AbilityAsset& a) { std::swap(a.abilityData.abilityGens[1], a.abilityData.abilityGens[2]); },
         "abilityGens[1].abilityGenType: is Healths"},
        {"ability twice", [](AbilityAsset& a) {
             // Gen 4 starts with one ability, so the repeated Heal lands at index 1, and it is
             // this second listing that the message points to.
             a.abilityData.abilityGens[4].abilities.push_back(a.abilityData.abilityGens[2].abilities[0]);
         }, "abilityGens[4].abilities[1]: Heal is listed twice"},
        {"unknown icon", [](AbilityAsset& a) { a.abilityData.abilityGens[2].abilities[0].sprite = "Potion"; },
         "abilityGens[2].abilities[0].sprite: \"Potion\" is not an ability icon"},
        {"gens run out at level 1", [](AbilityAsset& a) { a.defaultGens = {0, 1, 2, 4}; },
         "defaultGens: at train level 1 with AttackBoost in the first column, fewer than two gens"},
        {"gen out of range", [](AbilityAsset& a) { a.defaultGens.push_back(7); }, "defaultGens[7]: 7 is not a gen index"},
        {"empty first-column gen", [](AbilityAsset& a) { a.abilityData.abilityGens[1].abilities.clear(); },
         "abilityGens[1]: Boosts is empty but the first column of the choice draws from it"},
    };
    for (const Row& row : rows) {
        // Starts from fresh defaults for each row, so one row's damage cannot produce another
        // row's message.
        AbilityAsset asset = AbilityAsset::Defaults();
        row.spoil(asset);
        const std::string all = Joined(CheckAbilityAsset(asset));
        // Searches within all the messages, since one edit may break more than one rule; extra
        // messages do not fail the row.
        EXPECT_NE(all.find(std::string("abilities.json: ") + row.message), std::string::npos)
            << row.what << ":\n" << all;
    }
}

// Puts several kinds of mistake into one text and expects all of them to be reported, so loading
// must carry on after the first.
TEST(AbilityDataTest, LoadingNamesTheFileAndTheField) {
    // Holds an unknown ability name, a fractional maxSelect, a number where an ability name
    // belongs, a restoreHpPercent of 2 that must be refused, and a key the asset does not have.
    const char* text = R"({
      "abilityGens": [ { "name": "Bullets", "abilityGenType": "Bullets", "abilities": [
        { "name": "Multi Shot", "abilityType": "MultiShot", "sprite": "AbilityMultiShoot", "maxSelect": 1.5 } ] } ],
      "effectImmediateAbilities": ["Heal", 3],
      "heal": { "restoreHpPercent": 2 },
      "colour": "red"
    })";
    platform::DataErrors errors;
    const auto json = platform::ParseJsonText(text, "abilities.json", errors);
    // The text is well-formed JSON, so parsing succeeds and the errors come from reading the
    // fields.
    ASSERT_TRUE(json);
    const AbilityAsset asset = AbilityAsset::FromJson(*json, "abilities.json", errors);
    const std::string all = Joined(errors);
    for (const char* expected : {"abilities.json: abilityGens[0].abilities[0].abilityType", "unknown ability \"MultiShot\"",
                                 "abilities.json: abilityGens[0].abilities[0].maxSelect", "effectImmediateAbilities[1]",
                                 "heal.restoreHpPercent", "colour"}) {
        EXPECT_NE(all.find(expected), std::string::npos) << expected << " in:\n" << all;
    }
    // The bad second entry is dropped and the good first one kept: one mistake does not discard
    // the whole list.
    EXPECT_EQ(asset.abilityData.effectImmediateAbilities, std::vector<T>{T::Heal});
}

}  // namespace
}  // namespace rg::testing
