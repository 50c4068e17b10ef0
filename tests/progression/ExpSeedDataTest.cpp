// The seeds' designer file: the shipped one loads, mistakes are named with their place, and the
// drops of the shipped enemies and bosses stay within what one kill may give.

#include "progression/ExpSeedData.h"

#include "core/GameDataCheck.h"

#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <string>

namespace rg {
namespace {

using platform::DataErrors;

// Checks the reading of the seed values and the limit on what one kill may drop. A small JSON
// document, good as it stands, is read directly or after one value in it is changed, while the
// shipped files are loaded from disk. Problems are not thrown but appended to a DataErrors list
// that the caller passes in, so the tests look both at the returned data and at the text of the
// list. The last tests feed drops through CheckExpSeedDrop, first with made-up numbers and then
// with those of the shipped enemies, bat and bosses.
nlohmann::json Valid() {
    // Orange and Red leave out size and trail, and Orange its color too. Since this document must
    // read without failing, those keys have to stay optional.
    return nlohmann::json::parse(R"({
      "seeds": {
        "Blue":   {"exp": 1, "speedFall": 9, "speedMove": 4, "size": 0.2, "color": "#3FA7F5", "trail": {"lifetime": 0.2, "width": 0.2}},
        "Orange": {"exp": 1.5, "speedFall": 9, "speedMove": 4},
        "Red":    {"exp": 5, "speedFall": 11, "speedMove": 4, "color": "#E63946CC"}
      },
      "pool": {"offsetTrain": [0, 1, 0], "startTime": 0.5, "endTime": 0.9}
    })");
}

TEST(ExpSeedData, TheShippedFileLoadsWithThreeDistinctSeeds) {
    DataErrors errors;
    auto data = ExpSeedData::Load(platform::DataFile(ExpSeedData::kFileName), errors);
    ASSERT_TRUE(data) << (errors.empty() ? "" : errors.front());
    EXPECT_LT(data->Of(ExpSeedType::Blue).exp, data->Of(ExpSeedType::Orange).exp);
    EXPECT_LT(data->Of(ExpSeedType::Orange).exp, data->Of(ExpSeedType::Red).exp);
    EXPECT_LE(data->startTime, data->endTime);
    // Runs on the same path and the same error list as the load above, so the stand-alone check
    // must agree with it.
    EXPECT_TRUE(CheckExpSeedData(platform::DataFile(ExpSeedData::kFileName), errors));
}

TEST(ExpSeedData, ReadsEveryField) {
    DataErrors errors;
    auto data = ExpSeedData::Read(Valid(), "seeds.json", errors);
    ASSERT_TRUE(data) << (errors.empty() ? "" : errors.front());
    EXPECT_FLOAT_EQ(data->Of(ExpSeedType::Orange).exp, 1.5f);
    EXPECT_FLOAT_EQ(data->Of(ExpSeedType::Red).speedFall, 11);
    // The last two hex digits are the alpha: CC is 204, and 204 / 255 = 0.8. Blue has no alpha
    // digits; its F5 is the 245 expected below.
    EXPECT_NEAR(data->Of(ExpSeedType::Red).color.a, 0.8f, 0.01f);
    EXPECT_NEAR(data->Of(ExpSeedType::Blue).color.b, 245.0f / 255, 1e-4f);
    EXPECT_FLOAT_EQ(data->offsetTrain.y, 1);
    EXPECT_FLOAT_EQ(data->endTime, 0.9f);
}

TEST(ExpSeedData, NamesEachMistakeWithItsPlace) {
    struct Case {
        const char* pointer;  // JSON pointer of the value to change; empty value removes it
        nlohmann::json value;
        const char* message;
    };
    // Each row spoils one value of the valid document. The endTime of 0.2 is a legal number by
    // itself and fails only against the startTime of 0.5, so that row covers a rule between two
    // fields.
    const Case cases[] = {
        {"/seeds/Red", nullptr, "seeds.json: seeds.Red: missing"},
        {"/seeds/Blue/exp", -1, "seeds.json: seeds.Blue.exp: -1 is outside"},
        {"/seeds/Orange/speedMove", "fast", "seeds.json: seeds.Orange.speedMove: expected a number"},
        {"/seeds/Blue/color", "blue", "seeds.json: seeds.Blue.color: \"blue\" is not a colour"},
        {"/seeds/Blue/trail/width", 0, "seeds.json: seeds.Blue.trail.width: 0 is outside"},
        {"/seeds/Green", nlohmann::json::object(), "seeds.json: seeds.Green: unknown"},
        {"/seeds/Blue/speed", 3, "seeds.json: seeds.Blue.speed: unknown"},
        {"/pool/endTime", 0.2, "seeds.json: pool.endTime: the longest flight"},
        {"/pool/offsetTrain", nlohmann::json::array({0, 1}), "seeds.json: pool.offsetTrain: must be three numbers"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each row keeps the mistakes of earlier rows out of this one.
        nlohmann::json file = Valid();
        const nlohmann::json::json_pointer at(c.pointer);
        if (c.value.is_null()) {
            // The key is erased through its parent, because assigning null would leave it present
            // and test a wrong type instead of a missing entry.
            file[at.parent_pointer()].erase(at.back());
        } else {
            // Indexing by pointer creates a key that does not exist yet, which is how the unknown
            // "Green" and "speed" get in.
            file[at] = c.value;
        }
        DataErrors errors;
        EXPECT_FALSE(ExpSeedData::Read(file, "seeds.json", errors)) << c.pointer;
        bool found = false;
        // A match must start at the beginning of the error, so the file name and the path are
        // checked, while the rest of the wording stays free. Any error in the list may match,
        // since one mistake can be reported along with others.
        for (const std::string& e : errors) found = found || e.rfind(c.message, 0) == 0;
        EXPECT_TRUE(found) << c.pointer << ": expected \"" << c.message << "\", got "
                           << (errors.empty() ? std::string("nothing") : errors.front());
    }
}

TEST(ExpSeedData, ADropAboveTheCeilingOrOfAnUnknownTypeIsReported) {
    DataErrors errors;
    const ExpSeedData data = *ExpSeedData::Read(Valid(), "seeds.json", errors);
    CheckExpSeedDrop(data, "enemies.json: SpiderCreep2", 1, 3, 5, errors);  // 4.5
    EXPECT_TRUE(errors.empty());
    // The list was still empty after 3 x 1.5 = 4.5. One more seed makes 4 x 1.5 = 6, over the
    // limit of 5, and adds the first entry; the unknown type below adds the second. The indexes
    // checked at the end rely on this order.
    CheckExpSeedDrop(data, "enemies.json: SpiderCreep2", 1, 4, 5, errors);  // 6
    CheckExpSeedDrop(data, "bat.json", 3, 1, 5, errors);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "enemies.json: SpiderCreep2: 4 Orange seeds give 6 experience, above the 5 one kill may give");
    EXPECT_EQ(errors[1], "bat.json: seed type 3 is not 0 (Blue), 1 (Orange) or 2 (Red)");
}

// The experience table's check counts every kill at a ceiling; the shipped drops must stay under it.
TEST(ExpSeedData, TheShippedDropsStayWithinTheCeilingsTheTableIsCheckedAgainst) {
    // One list gathers the problems of all the files, so a single run names every drop that is too
    // high and not just the first.
    DataErrors errors;
    const auto seeds = ExpSeedData::Load(platform::DataFile(ExpSeedData::kFileName), errors);
    ASSERT_TRUE(seeds);
    const DataCheckRules rules;
    const auto enemies = platform::ReadJsonFile(platform::DataFile("enemies.json"), "enemies.json", errors);
    const auto bat = platform::ReadJsonFile(platform::DataFile("bat.json"), "bat.json", errors);
    const auto bosses = platform::ReadJsonFile(platform::DataFile("bosses.json"), "bosses.json", errors);
    // The results are dereferenced below, so the test has to stop here if a file could not be
    // read.
    ASSERT_TRUE(enemies && bat && bosses);
    for (const auto& [name, enemy] : enemies->items()) {
        // at() throws when a key is absent, so an enemy without a seed type or count fails the
        // test instead of being skipped.
        CheckExpSeedDrop(*seeds, "enemies.json: " + name, enemy.at("expSeedType"), enemy.at("expSeedCount"),
                         static_cast<float>(rules.maxExpPerEnemyKill), errors);
    }
    CheckExpSeedDrop(*seeds, "bat.json", bat->at("expSeedType"), bat->at("expSeedCount"),
                     static_cast<float>(rules.maxExpPerEnemyKill), errors);
    for (const auto& boss : bosses->at("baseBoss")) {
        // A boss entry may leave the seed type out and is then passed over; one that has it must
        // also have a count. Bosses are held to their own ceiling, not to that of the enemies.
        if (!boss.contains("expSeedType")) continue;
        CheckExpSeedDrop(*seeds, "bosses.json: " + boss.value("kind", std::string("boss")), boss.at("expSeedType"),
                         boss.at("expSeedCount"), static_cast<float>(rules.maxExpPerBossKill), errors);
    }
    for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace rg
