/*
 * Start-up checks on the game's data files, plus the limits that the level tables are held to. The
 * asset check runs the same loaders the game's builders offer, lets each append its own problems
 * to one shared list, then looks in the loaded skeletons for the animations and events the code
 * names. It doesn't stop at a problem, so one run reports as many as it can. The second function
 * reads the enemy and seed numbers again, this time for their values, and turns them into rules
 * for the table check.
 */
#include "app/GameAssetCheck.h"

#include "app/GameTuning.h"
#include "combat/GunBuilder.h"
#include "combat/MeleeGroundEnemyBuilder.h"
#include "combat/RangedFlyEnemyBuilder.h"
#include "combat/RangedFlyEnemyData.h"
#include "progression/ExpSeedData.h"
#include "level/Station.h"
#include "level/StationBuilder.h"
#include "train/TrainBuilder.h"

#include "platform/Paths.h"
#include "platform/anim/SkeletonLibrary.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace rg::app {

using platform::DataErrors;
using platform::SkeletonData;

namespace {

// An animation the code plays, and the event it waits for in it (empty: none).
struct Needed {
    std::string animation;
    std::string event;
    // Ends the sentence "has no ... event, so ..." in the report, so it is needed only where an
    // event is named.
    const char* why = "";
};

// Appends one message for each unmet need. A missing animation and a missing event are reported
// differently, and an animation without the event it needs is still an error although it would
// play.
void CheckSkeleton(const std::shared_ptr<const SkeletonData>& skeleton, const std::string& file,
                   const std::string& name, const std::vector<Needed>& needs, DataErrors& errors) {
    if (!skeleton) return;  // its loader has said so
    for (const Needed& need : needs) {
        const platform::AnimationData* animation = skeleton->FindAnimation(need.animation);
        if (!animation) {
            // Without the animation there are no events to search, so the next need is taken.
            errors.push_back(fmt::format("{}: {}: animation '{}' is missing", file, name, need.animation));
            continue;
        }
        if (need.event.empty()) continue;
        bool found = false;
        for (const platform::AnimationEvent& e : animation->events) found = found || e.name == need.event;
        if (!found) {
            errors.push_back(fmt::format("{}: {}: animation '{}' has no \"{}\" event, so {}", file, name,
                                         need.animation, need.event, need.why));
        }
    }
}

}  // namespace

DataErrors CheckGameAssets(const GameTuning* tuning) {
    DataErrors errors;
    // The numbers: each loader reports its own problems.
    const RangedFlyEnemyData bat = RangedFlyEnemyData::Load(errors);
    // A bat's tour stop at a spawn point without a position factor collapses onto the origin.
    if (tuning) CheckBatTour(tuning->enemySpawner, bat.hourPosLoop, kTuningFileName, errors);
    // Called only for the problems it appends; the numbers themselves are dropped here.
    for (const char* spider : {"SpiderCreep1", "SpiderCreep2"}) MeleeGroundEnemyBuilder::LoadNumbers(spider, errors);

    const platform::SkeletonLibrary guns = LoadGunSkeletons(errors);
    CheckSkeleton(guns.Find("gun"), kGunSkeletonFileName, "gun",
                  {{"idle", "", ""}, {"shoot", "Fire", "the gun never fires"}}, errors);
    CheckSkeleton(guns.Find("gunner"), kGunSkeletonFileName, "gunner",
                  {{"idle", "", ""}, {"hold", "", ""}, {"shoot", "", ""}, {"die", "", ""}}, errors);

    CheckSkeleton(LoadBatSkeleton(errors), "skeletons/bat.json", "bat",
                  {{"idle", "", ""}, {"fly", "", ""}, {"attack", "Attack", "the bat never shoots"}}, errors);
    for (const char* spider : {"SpiderCreep1", "SpiderCreep2"}) {
        CheckSkeleton(MeleeGroundEnemyBuilder::LoadSkeleton(spider, errors), MeleeGroundEnemyBuilder::kSkeletonFile,
                      spider,
                      {{"idle", "", ""}, {"run", "", ""}, {"attackLoop", "", ""},
                       {"attack", "Attack", "the spider never bites"}},
                      errors);
    }

    const platform::SkeletonLibrary station = LoadStationSkeletons(errors);
    // CheckSkeleton stays silent on a null skeleton, so a name absent from a file that did load
    // has to be reported here.
    for (const char* name : {kStationGateSkeleton, kStationTableSkeleton}) {
        if (!station.Contains(name)) errors.push_back(fmt::format("{}: {}: missing", kStationSkeletonFileName, name));
    }
    CheckSkeleton(station.Find(kStationGateSkeleton), kStationSkeletonFileName, kStationGateSkeleton,
                  {{Station::kGateOpen, "", ""}, {Station::kGateClose, "", ""}}, errors);
    CheckSkeleton(station.Find(kStationTableSkeleton), kStationSkeletonFileName, kStationTableSkeleton,
                  {{Station::kTableStart, "", ""}, {Station::kTableClose, "", ""}}, errors);

    const auto train = LoadTrainSkeleton(errors);
    if (tuning) {
        const auto& t = tuning->train;
        std::vector<Needed> needs;
        // These names come from the tuning, so a misspelt one there shows up as a missing
        // animation. Two fields may name the same animation; the repeated message is dropped
        // below.
        for (const std::string* anim : {&t.idle1Anim, &t.idle2Anim, &t.moveState1Anim, &t.moveState2Anim, &t.dieAnim,
                                        &t.hitNormalAnim, &t.hitHalfAnim}) {
            needs.push_back({*anim, "", ""});
        }
        CheckSkeleton(train, "skeletons/train.json", "train", needs, errors);
    }
    // The spiders share their files: a file's problem is listed once.
    DataErrors once;
    // Keeps the first of equal messages and their order. The search comes before the move, while
    // the string is still intact.
    for (std::string& error : errors) {
        if (std::find(once.begin(), once.end(), error) == once.end()) once.push_back(std::move(error));
    }
    return once;
}

DataCheckRules DesignerCheckRules(const GameTuning* tuning) {
    DataCheckRules rules;
    if (tuning) rules.maxLevelPossible = tuning->levelManager.maxLevelPossible;
    // The most one kill can give, from the enemies' drops and the seeds' worth. Their own
    // problems are listed by their checks; without them the defaults stand.
    DataErrors ignored;
    const auto seeds = ExpSeedData::Load(platform::DataFile(ExpSeedData::kFileName), ignored);
    // The level limit taken from the tuning above is kept; only the seed and kill values stay at
    // their defaults.
    if (!seeds) return rules;
    // The worth of a single seed of types 0, 1 and 2.
    rules.seedExp = std::array<float, 3>{seeds->ExpOf(0, 1), seeds->ExpOf(1, 1), seeds->ExpOf(2, 1)};
    // The largest drop of any one enemy, not a sum: drops worth 3, 5.5 and 4 give 5.5.
    float most = 0;
    for (const char* spider : {"SpiderCreep1", "SpiderCreep2"}) {
        const EnemyNumbers numbers = MeleeGroundEnemyBuilder::LoadNumbers(spider, ignored);
        most = std::max(most, seeds->ExpOf(numbers.expSeedType, numbers.expSeedCount));
    }
    const RangedFlyEnemyData bat = RangedFlyEnemyData::Load(ignored);
    most = std::max(most, seeds->ExpOf(bat.expSeedType, bat.expSeedCount));
    // Rounded up because the rule is a whole number: 5.5 becomes 6, where plain truncation to 5
    // would put the limit below a drop that can really happen.
    rules.maxExpPerEnemyKill = static_cast<int>(std::ceil(most));
    return rules;
}

}  // namespace rg::app
