// The bosses' designer data: the templates' death sounds, the skeletons with their strikes'
// "Attack" events, and clear messages when either is wrong.

#include "combat/BossBuilder.h"
#include "core/GameData.h"
#include "core/GameDataJson.h"

#include "core/DataTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace rg {
namespace {

using testing::TempDataFolder;

// Puts each problem on its own line, so a failed assertion shows them all and a test can search
// the whole text at once.
std::string Joined(const DataProblems& problems) {
    std::string text;
    for (const DataProblem& problem : problems) text += problem.ToString() + "\n";
    return text;
}

TEST(BossData, ShippedTemplatesCarryTheirDeathSoundsAndWriteBackUnchanged) {
    GameDataLoad load = LoadGameData(TempDataFolder::ShippedDataFolder());
    ASSERT_TRUE(load.data) << Joined(load.problems);
    const auto& bosses = load.data->bossData.baseBoss;
    ASSERT_EQ(bosses.size(), 3u);
    // Record 0 is left out, so it may go without a death sound, as the "None" record in the next
    // test does.
    for (std::size_t i = 1; i < bosses.size(); ++i) {
        ASSERT_TRUE(bosses[i].deadSound.clip) << i;
        EXPECT_EQ(bosses[i].deadSound.clip->Name(), std::string(BossKindText(bosses[i].kind)) + "Dead");
    }
    std::ifstream file(TempDataFolder::ShippedDataFolder() + "/bosses.json");
    const nlohmann::json shipped = nlohmann::json::parse(file);
    // Comparing parsed values ignores layout and key order. Dumping and parsing again sends the
    // written numbers through the same text form as the file's.
    EXPECT_EQ(nlohmann::json::parse(ToJson(load.data->bossData).dump()), shipped);

    const platform::DataErrors skeletonErrors = BossBuilder::CheckData();
    // GoogleTest evaluates the streamed message just when the check fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(skeletonErrors.empty()) << skeletonErrors.front();
}

TEST(BossData, AWrongDeathSoundIsReportedAtItsRecord) {
    TempDataFolder folder;
    // Copying the valid files first and then replacing bosses.json keeps the other data from
    // adding problems of its own.
    folder.CopyShippedData();
    folder.Write("bosses.json", R"({"baseBoss": [{"kind": "None"},
      {"kind": "SmallSpiderTrainBoss", "BaseDamage": 25, "Hp": 350, "speedMove": 7.0, "expSeedType": 1,
       "expSeedCount": 6, "offsetDamageY": 2.0, "startX": -5.9, "positionAttack1X": -4.2,
       "positionPrepareAttack2X": -6.4, "positionAttack2X": -4.0, "delayTimeStartAttack": 2.5,
       "delayTimeAttack80": 3.5, "delayTimeAttack5080": 3.0, "delayTimeAttack50": 2.5,
       "deadSound": {"type": "Boom", "synth": {"length": 0.5}}}]})");
    GameDataLoad load = LoadGameData(folder.Path());
    EXPECT_FALSE(load.data);
    const std::string all = Joined(load.problems);
    // The index counts from 0 and includes the "None" record, so the faulty boss is number 1.
    EXPECT_NE(all.find("baseBoss[1].deadSound"), std::string::npos) << all;
    EXPECT_NE(all.find("\"Boom\" is not an effect"), std::string::npos) << all;
}

TEST(BossData, ASkeletonWithoutItsStrikeEventOrMissingIsNamed) {
    platform::DataErrors errors;
    // Three faults are planted: the eye colour ends in G, which is no hex digit, attack2 has no
    // events, and SmallSpiderTrainBoss is absent. The strike in attack1 is correct and must not be
    // reported.
    const auto library = platform::SkeletonLibrary::FromJson(nlohmann::json::parse(R"({
      "SpiderTrainBoss": {"look": {"iron": "#2B2D42", "eye": "#FF3B3G"}, "animations": {
        "run": {"length": 0.5, "loop": true}, "idle": {"length": 1, "loop": true}, "death": {"length": 1},
        "attack1": {"length": 0.9, "events": [{"name": "Attack", "time": 0.4}]},
        "attack2": {"length": 0.8}}}})"),
                                                             "bosses.json", errors);
    // Parsing accepts all three faults, so the errors counted below come from CheckSkeletons
    // alone.
    ASSERT_TRUE(errors.empty()) << errors.front();
    BossBuilder::CheckSkeletons(library, "bosses.json", errors);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0],
              "bosses.json: SpiderTrainBoss: look colour 'eye' is \"#FF3B3G\", expected \"#RRGGBB\" (the default is "
              "drawn)");
    EXPECT_EQ(errors[1],
              "bosses.json: SpiderTrainBoss: animation 'attack2' has no \"Attack\" event, so the strike never hurts "
              "the train");
    EXPECT_EQ(errors[2], "bosses.json: SmallSpiderTrainBoss: missing (the boss would be drawn still)");
}

}  // namespace
}  // namespace rg
