// The scene's tuning file: the shipped one loads, and each kind of mistake is reported as
// "tuning.json: path: what" instead of reaching the scene.

#include "app/GameTuning.h"

#include "combat/RangedFlyEnemyData.h"
#include "train/TrainBuilder.h"

#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace rg::app {
namespace {

using platform::DataErrors;

// Gives the shipped file as raw JSON, without the checks of GameTuning. Every call parses it
// again, so a test can spoil its copy without touching another test's. If the file cannot be
// opened the text is empty and parse throws, which fails the calling test.
nlohmann::json Shipped() {
    std::ifstream in(platform::DataFile(kTuningFileName));
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

// Puts each error on a line of its own for a failure message. An empty list gives an empty string,
// so it can be used whether or not there were errors.
std::string Joined(const DataErrors& errors) {
    std::string all;
    for (const auto& e : errors) all += e + "\n";
    return all;
}

TEST(GameTuning, TheShippedFileLoads) {
    DataErrors errors;
    auto tuning = GameTuning::Load(platform::DataFile(kTuningFileName), errors);
    ASSERT_TRUE(tuning) << Joined(errors);
    EXPECT_GE(tuning->enemySpawner.spawnPoints.size(), 6u);
    // The two lists run in parallel: factor i belongs to spawn point i.
    EXPECT_EQ(tuning->enemySpawner.percentDirs.size(), tuning->enemySpawner.spawnPoints.size());
    for (const auto& range : tuning->enemySpawner.enemySpawnPoses) {
        // Both ends of a range count, so a difference of 1 is two points: 6 to 7 covers points 6
        // and 7, while 6 to 6 is a single point and is refused (see OnePointRange).
        EXPECT_GE(range.endSpawnHour - range.startSpawnHour, 1) << "two points or more";
    }
    EXPECT_GE(tuning->parallax.layers.size(), 3u);
    EXPECT_EQ(tuning->levelManager.delaySpawnEnemyNextWave, 1);
}

// Files written before the prices by level still load, with one price for every level.
TEST(GameTuning, GiftPricesByLevelAreOptional) {
    nlohmann::json json = Shipped();
    // Both lists are taken out together, and the rest of the section stays as shipped, so nothing
    // else can cause a refusal.
    json["gifts"].erase("boostsPriceByLevel");
    json["gifts"].erase("healthsPriceByLevel");
    DataErrors errors;
    auto tuning = GameTuning::FromJson(json, "tuning.json", errors);
    ASSERT_TRUE(tuning) << Joined(errors);
    // A missing list loads as an empty one. A list that is present but empty is an error instead
    // (see EmptyPriceList).
    EXPECT_TRUE(tuning->gifts.boostsPriceByLevel.empty());
    EXPECT_TRUE(tuning->gifts.healthsPriceByLevel.empty());
}

// The names are plain strings in the tuning file, and the skeleton is loaded separately. Looking
// up each name here catches a misspelling or a renamed animation, for which FindAnimation returns
// null.
TEST(GameTuning, TheTrainsAnimationNamesAreInItsSkeleton) {
    DataErrors errors;
    auto tuning = GameTuning::Load(platform::DataFile(kTuningFileName), errors);
    auto skeleton = LoadTrainSkeleton(errors);
    // Both loads add to the same error list, so one message shows what went wrong in either. The
    // check must be fatal because both results are dereferenced below.
    ASSERT_TRUE(tuning && skeleton) << Joined(errors);
    const auto& t = tuning->train;
    for (const std::string& name : {t.idle1Anim, t.idle2Anim, t.moveState1Anim, t.moveState2Anim, t.dieAnim,
                                    t.hitNormalAnim, t.hitHalfAnim}) {
        EXPECT_NE(skeleton->FindAnimation(name), nullptr) << name;
    }
}

// One mistake: an edit that breaks the valid file, and a piece of the message it must produce. The
// name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct BadTuning {
    const char* name;
    std::function<void(nlohmann::json&)> spoil;
    const char* mentions;
};

// GoogleTest finds this by argument type and prints the case by name; without it the parameter
// would show up as raw bytes.
void PrintTo(const BadTuning& c, std::ostream* os) { *os << c.name; }

class BadTunings : public ::testing::TestWithParam<BadTuning> {};

// Starts from the shipped file, which loads, so the edit is the reason for the refusal. One edit
// may cause several errors; the expected text only has to appear in one of them, but all of them
// must begin with the file name.
TEST_P(BadTunings, AreRefusedWithThePlaceNamed) {
    nlohmann::json json = Shipped();
    GetParam().spoil(json);
    DataErrors errors;
    EXPECT_FALSE(GameTuning::FromJson(json, "tuning.json", errors));
    const std::string all = Joined(errors);
    EXPECT_NE(all.find(GetParam().mentions), std::string::npos) << all;
    // rfind with position 0 can only match at the very start, so this is a test for the prefix.
    for (const auto& e : errors) EXPECT_EQ(e.rfind("tuning.json: ", 0), 0u) << e;
}

// Each edit changes as little as it can, and the message holds the resulting numbers. Setting the
// end of range 3 to 6, where it also starts, gives "points 6 to 6". Removing one factor leaves 8
// for 9 points. An eleventh price is one more than the 10 levels.
INSTANTIATE_TEST_SUITE_P(
    Tuning, BadTunings,
    ::testing::Values(
        BadTuning{"OnePointRange",
                  [](auto& j) { j["enemySpawner"]["enemySpawnPoses"][3]["endSpawnHour"] = 6; },
                  "enemySpawner.enemySpawnPoses[3]: points 6 to 6"},
        BadTuning{"RangePastThePoints",
                  [](auto& j) { j["enemySpawner"]["enemySpawnPoses"][1]["endSpawnHour"] = 40; },
                  "enemySpawnPoses[1].endSpawnHour: 40 is past the last spawn point"},
        BadTuning{"TooFewSpawnPoints",
                  [](auto& j) {
                      // The inner pairs start with numbers, not strings, so the JSON library
                      // builds a list of lists here and not an object.
                      j["enemySpawner"]["spawnPoints"] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
                      // Cut to five as well, so that the factors still match the points in number.
                      j["enemySpawner"]["percentDirs"] = {0, 0, 0, 0, 0};
                      // The shipped ranges may refer to points that no longer exist, so they are
                      // emptied. array() is spelled out because empty braces would give null.
                      j["enemySpawner"]["enemySpawnPoses"] = nlohmann::json::array();
                  },
                  "enemySpawner.spawnPoints: 5 points, at least 6"},
        BadTuning{"PercentDirsCount", [](auto& j) { j["enemySpawner"]["percentDirs"].erase(0); },
                  "enemySpawner.percentDirs: 8 factors for 9 spawn points"},
        BadTuning{"EnemyTypeWithoutRange", [](auto& j) { j["enemySpawner"]["enemySpawnPoses"].erase(3); },
                  "enemy type 3 has no range"},
        BadTuning{"PointNotAPair", [](auto& j) { j["stationPoint"]["endPoint"] = {1, 2, 3}; },
                  "stationPoint.endPoint: expected 2 numbers"},
        BadTuning{"StationSlidingTheWrongWay", [](auto& j) { j["stationPoint"]["startPoint"] = {-20, -1}; },
                  "startPoint.x (-20) > beforeBarierPoint.x"},
        BadTuning{"NegativeDelay", [](auto& j) { j["levelManager"]["delayWarning"] = -1; },
                  "levelManager.delayWarning: -1 is outside"},
        BadTuning{"DelayAsText", [](auto& j) { j["levelManager"]["delayToStartCheckpoint"] = "2s"; },
                  "levelManager.delayToStartCheckpoint: expected a number"},
        BadTuning{"FractionalLevel", [](auto& j) { j["levelManager"]["maxLevelPossible"] = 9.5; },
                  "levelManager.maxLevelPossible: expected a whole number"},
        BadTuning{"MisspeltField", [](auto& j) { j["parallax"]["speedMov"] = 3; }, "parallax.speedMov"},
        BadTuning{"TwoLayers", [](auto& j) { j["parallax"]["layers"].erase(0); j["parallax"]["layers"].erase(0); },
                  "parallax.layers: 2 layers, at least 3"},
        BadTuning{"UnknownLayerArt", [](auto& j) { j["parallax"]["layers"][1]["name"] = "Far Hils"; },
                  "parallax.layers[1].name: no layer art is called \"Far Hils\""},
        BadTuning{"MoveNamedIdle", [](auto& j) { j["train"]["moveState2Anim"] = "IdleMove"; },
                  "train.moveState2Anim: \"IdleMove\" must not contain \"Idle\""},
        BadTuning{"FlatTrainBox", [](auto& j) { j["train"]["colliderSize"] = {6.9, 0}; }, "train.colliderSize"},
        BadTuning{"PlayAreaInsideTheView", [](auto& j) { j["playArea"]["size"] = {10, 24}; }, "playArea.size"},
        BadTuning{"PriceListLongerThanTheLevels",
                  [](auto& j) { j["gifts"]["boostsPriceByLevel"] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}; },
                  "gifts.boostsPriceByLevel: 11 prices for 10 levels"},
        BadTuning{"EmptyPriceList", [](auto& j) { j["gifts"]["boostsPriceByLevel"] = nlohmann::json::array(); },
                  "gifts.boostsPriceByLevel: 0 prices for 10 levels"},
        BadTuning{"PriceNotWhole",
                  [](auto& j) {
                      j["gifts"]["healthsPriceByLevel"] = nlohmann::json::array();
                      // Ten prices match the ten levels, so the length is right and only entry 4
                      // is at fault: it is -5 while the others are 40.
                      for (int i = 0; i < 10; ++i) j["gifts"]["healthsPriceByLevel"].push_back(i == 4 ? -5 : 40);
                  },
                  "gifts.healthsPriceByLevel[4]: expected a whole number of coins from 0 to 1000000, got -5"},
        BadTuning{"NegativePoolCount", [](auto& j) { j["pools"]["seeds"] = {20, -1, 16}; },
                  "pools.seeds: entry 1 is -1, expected a whole number from 0"},
        BadTuning{"FractionalPoolCount", [](auto& j) { j["pools"]["gunBullets"] = 6.5; },
                  "pools.gunBullets: expected a whole number"},
        BadTuning{"MissingSection", [](auto& j) { j.erase("levelManager"); }, "levelManager: missing section"}),
    [](const auto& info) { return std::string(info.param.name); });

// Bats spawn at points 6 to 8 and tour 0, 2, 4, 6: a factor of 0 at any of them parks the bat on
// the world origin, in the middle of the screen.
TEST(GameTuning, EveryPointABatVisitsHasAFactor) {
    DataErrors errors;
    auto tuning = GameTuning::Load(platform::DataFile(kTuningFileName), errors);
    const RangedFlyEnemyData bat = RangedFlyEnemyData::Load(errors);
    ASSERT_TRUE(tuning) << Joined(errors);
    // Adds to the list already used by both loads, so the check for no errors below covers the
    // tuning file, the bat's data and the tour together.
    CheckBatTour(tuning->enemySpawner, bat.hourPosLoop, "tuning.json", errors);
    EXPECT_TRUE(errors.empty()) << Joined(errors);

    struct Case {
        int point;
        float factor;
        const char* mentions;  // nullptr: accepted
    };
    const std::vector<int> tour{0, 2, 4, 6};
    for (const Case& c : {Case{2, 0, "percentDirs[2]: 0 would put every bat at spawn point 2"},
                          Case{7, 0, "percentDirs[7]: 0"},  // the spawn range, first flight only
                          Case{5, 0, nullptr}}) {  // the boss's point; no bat goes there
        // Each case spoils its own copy; a zero left over from an earlier case would add a second
        // error and break the count of one.
        auto spawner = tuning->enemySpawner;
        spawner.percentDirs[static_cast<std::size_t>(c.point)] = c.factor;
        DataErrors found;
        CheckBatTour(spawner, tour, "tuning.json", found);
        if (c.mentions) {
            // Exactly one error: a point is reported once, whether it matters for the tour (2) or
            // for the spawn range (7).
            ASSERT_EQ(found.size(), 1u) << c.point << "\n" << Joined(found);
            EXPECT_NE(found[0].find(c.mentions), std::string::npos) << found[0];
        } else {
            EXPECT_TRUE(found.empty()) << c.point << "\n" << Joined(found);
        }
    }
    DataErrors found;
    // Nine factors cover points 0 to 8. Point 0 is fine, so the single error is about point 12,
    // which has to be reported and not used as an index.
    CheckBatTour(tuning->enemySpawner, {0, 12}, "tuning.json", found);
    ASSERT_EQ(found.size(), 1u) << Joined(found);
    EXPECT_NE(found[0].find("spawn point 12, which has no factor (9 factors)"), std::string::npos) << found[0];
}

TEST(GameTuning, ASyntaxErrorNamesLineAndColumn) {
    const std::string path = ::testing::TempDir() + "/tuning.json";
    std::ofstream(path) << "{\n  \"camera\": {\"lockY\": 0,}\n}\n";
    DataErrors errors;
    EXPECT_FALSE(GameTuning::Load(path, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("tuning.json:2:", 0), 0u) << errors[0];
}

}  // namespace
}  // namespace rg::app
