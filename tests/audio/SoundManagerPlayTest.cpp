/*
 * Exercises effect playback in SoundManager: the gap between plays, the pool of audio sources,
 * chained effects, bad requests and the shipped sound table. A typical test shapes a record with
 * Limit, sends requests, moves the clock with Step, then counts the "Play sound" lines in the log
 * or inspects the sources. Those lines pile up through a test until the log is cleared, so later
 * counts include earlier plays. Gaps, the return of sources and the second of two chained effects
 * all follow game time, while clips run on real time, so several tests set the time scale to 0 to
 * tell the two clocks apart.
 */
#include "SoundTestSupport.h"

#include "platform/Paths.h"

#include <algorithm>
#include <ostream>

namespace rg::testing {
namespace {

using platform::AudioSource;
using Fx = SingleSoundFx;

// ---- rate limit ----

struct GapCase {
    const char* name;
    float gap;
    double secondAfter;  // seconds of game time between the two requests
    // Total over both requests: 1 means the second was refused.
    int plays;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in GapCase's namespace.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const GapCase& c, std::ostream* os) { *os << c.name; }

class RateLimit : public SoundTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(RateLimit, CountsTheGapFromTheLastStart) {
    Limit(Fx::TrainGunShoot, GetParam().gap);
    sound->PlaySingleSoundFx(Fx::TrainGunShoot, false);
    Step(GetParam().secondAfter);
    sound->PlaySingleSoundFx(Fx::TrainGunShoot, false);
    EXPECT_EQ(Plays(Fx::TrainGunShoot), GetParam().plays);
}

// The end of the gap is inclusive: with 0.2 s, a request after 0.1 s is refused and one after
// exactly 0.2 s plays. A gap of 0 lets both through in the same frame. The lambda turns each name
// into part of the test's name, so names must be unique and hold just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RateLimit,
                         ::testing::Values(GapCase{"Gap02After01", 0.2f, 0.1, 1},
                                           GapCase{"Gap02After02", 0.2f, 0.2, 2},
                                           GapCase{"Gap02After03", 0.2f, 0.3, 2},
                                           GapCase{"Gap01After01", 0.1f, 0.1, 2},
                                           GapCase{"Gap01SameFrame", 0.1f, 0.0, 1},
                                           GapCase{"NoGapSameFrame", 0.0f, 0.0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundTest, ARefusedRequestDoesNotRestartTheGap) {
    Limit(Fx::MeleeEnemyTakeDamage, 0.2f);
    sound->PlaySingleSoundFx(Fx::MeleeEnemyTakeDamage, false);
    Step(0.1);
    sound->PlaySingleSoundFx(Fx::MeleeEnemyTakeDamage, false);
    Step(0.1);
    // This comes 0.2 s after the play but 0.1 s after the refused request. If a refusal stored its
    // time, this one would be refused too and the count would stay at 1.
    sound->PlaySingleSoundFx(Fx::MeleeEnemyTakeDamage, false);
    EXPECT_EQ(Plays(Fx::MeleeEnemyTakeDamage), 2);
    // Each effect keeps its own clock.
    Limit(Fx::RangedEnemyTakeDamage, 0.2f);
    sound->PlaySingleSoundFx(Fx::RangedEnemyTakeDamage, false);
    EXPECT_EQ(Plays(Fx::RangedEnemyTakeDamage), 1);
}

TEST_F(SoundTest, TheGapsClockStandsStillWhileTheGameIsFrozen) {
    Limit(Fx::TrainGunShoot, 0.2f);
    scene.time().SetTimeScale(0);
    Step(0.05);
    sound->PlaySingleSoundFx(Fx::TrainGunShoot, false);
    Step(1.0);  // a frozen countdown: real time passes, game time does not
    sound->PlaySingleSoundFx(Fx::TrainGunShoot, false);
    EXPECT_EQ(Plays(Fx::TrainGunShoot), 1);

    scene.time().SetTimeScale(1);
    // The frozen second added nothing, so these 0.2 s are all the game time since the first play,
    // exactly the gap.
    Step(0.2);
    sound->PlaySingleSoundFx(Fx::TrainGunShoot, false);
    EXPECT_EQ(Plays(Fx::TrainGunShoot), 2);
}

TEST_F(SoundTest, AFirstPlayIsBlockedOnlyByAGapLongerThanFiveSeconds) {
    for (auto [gap, plays] : {std::pair{0.2f, 1}, {5.0f, 1}, {6.0f, 0}}) {
        Limit(Fx::BatCreepAttack, gap);
        // No step has run, so game time is 0 and the time since the last play is 0 - (-5) = 5 s:
        // gaps of 0.2 and 5 pass, 6 does not. It is set again in each round because a successful
        // play overwrites it.
        sound->singleSounds[static_cast<std::size_t>(Fx::BatCreepAttack)].lastPlayTime = -5;
        log->Clear();
        sound->PlaySingleSoundFx(Fx::BatCreepAttack, false);
        EXPECT_EQ(Plays(Fx::BatCreepAttack), plays) << "gap " << gap;
    }
}

TEST_F(SoundTest, AHeldRecordKeepsItsOwnGapAndClip) {
    // The clip's name differs from the effect's on purpose: the log names the clip, so plays of
    // this record and of the table's record can be counted apart.
    SingleSound deadSound{Fx::MeleeEnemyDeath, PlainClip("SpiderTrainBossDeath", 0.4f), false, 0.5f};
    Step(1.0);
    sound->PlaySingleSoundFx(deadSound, false);
    sound->PlaySingleSoundFx(deadSound, false);
    EXPECT_EQ(Plays("SpiderTrainBossDeath"), 1);
    // The play time is written into the caller's own record, so a holder must keep that record
    // between plays for its gap to work.
    EXPECT_DOUBLE_EQ(deadSound.lastPlayTime, scene.time().GameTime());
    // The table's record of the same type is another record.
    Limit(Fx::MeleeEnemyDeath, 0.5f);
    sound->PlaySingleSoundFx(Fx::MeleeEnemyDeath, false);
    EXPECT_EQ(Plays(Fx::MeleeEnemyDeath), 1);
}

// ---- the pool of sources ----

TEST_F(SoundTest, SequentialPlaysReuseOneSourceAndCreateNothing) {
    const std::size_t sources = sound->pools.size();
    const int objects = scene.ObjectCount();
    AudioSource* first = sound->PlayAndReturnSingleSoundFx(Fx::ExpSeedMoveToTrain, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, sound->pools[0].Get());
    for (int i = 0; i < 20; ++i) {
        // The margin of 0.02 s carries the clock past the clip's end, so the source is back in the
        // pool before the next request.
        Step(kTestClipSeconds + 0.02);
        EXPECT_EQ(sound->PlayAndReturnSingleSoundFx(Fx::ExpSeedMoveToTrain, false), first);
    }
    EXPECT_EQ(Plays(Fx::ExpSeedMoveToTrain), 21);
    EXPECT_EQ(sound->pools.size(), sources);
    // An unchanged object count shows that waiting for the clip's end leaves no helper objects
    // behind either.
    EXPECT_EQ(scene.ObjectCount(), objects);
}

TEST_F(SoundTest, OverlappingEffectsGrowThePoolAndTheLowestFreeSourceWins) {
    ASSERT_EQ(sound->pools.size(), static_cast<std::size_t>(SoundManager::kPrefilledSources));
    std::vector<AudioSource*> used;
    // The <= makes one request more than there are prefilled sources, all at the same time, so the
    // pool has to grow by exactly one.
    for (int i = 0; i <= SoundManager::kPrefilledSources; ++i) {
        used.push_back(sound->PlayAndReturnSingleSoundFx(Fx::MeleeEnemyTakeDamage, false));
    }
    EXPECT_EQ(sound->pools.size(), static_cast<std::size_t>(SoundManager::kPrefilledSources + 1));
    // Sorting puts equal pointers side by side, which std::unique needs to find a source that was
    // handed out twice.
    std::sort(used.begin(), used.end());
    EXPECT_EQ(std::unique(used.begin(), used.end()), used.end()) << "a source in use was handed out twice";
    for (AudioSource* source : used) EXPECT_TRUE(source->isPlaying());

    Step(kTestClipSeconds + 0.02);
    // An inactive game object marks a source as free. The extra source stays in the pool after
    // use, as the last size check shows.
    for (const auto& source : sound->pools) EXPECT_FALSE(source->gameObject().activeSelf());
    EXPECT_EQ(sound->PlayAndReturnSingleSoundFx(Fx::Tap, false), sound->pools[0].Get());
    EXPECT_EQ(sound->pools.size(), static_cast<std::size_t>(SoundManager::kPrefilledSources + 1));
}

TEST_F(SoundTest, ASourceComesBackAfterItsClipsLengthOfGameTime) {
    scene.time().SetTimeScale(0);
    Step(0.05);
    AudioSource* source = sound->PlayAndReturnSingleSoundFx(Fx::CountdownNormal, false);
    ASSERT_NE(source, nullptr);
    Step(0.5);
    // The clip has run on real time, but the source is still taken until game time passes.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->gameObject().activeSelf());
    // The active object still marks the source as taken although it is silent, so a second request
    // must get another one.
    EXPECT_NE(sound->PlayAndReturnSingleSoundFx(Fx::CountdownNormal, false), source);

    scene.time().SetTimeScale(1);
    Step(kTestClipSeconds + 0.02);
    EXPECT_FALSE(source->gameObject().activeSelf());
}

TEST_F(SoundTest, PlayAndReturnGivesTheSourceOrNullAndResetsWhatACallerChanged) {
    AudioSource* source = sound->PlayAndReturnSingleSoundFx(Fx::TrainMoving, false);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip, sound->singleSounds[static_cast<std::size_t>(Fx::TrainMoving)].clip);
    EXPECT_TRUE(source->isPlaying());
    // Even a looping source is taken back after one clip length, because its return is timed and
    // does not wait for playback to end.
    source->loop = true;
    source->volume = 0.2f;
    Step(kTestClipSeconds + 0.02);

    AudioSource* again = sound->PlayAndReturnSingleSoundFx(Fx::Tap, false);
    // It must be the same source, or the checks below would merely see the defaults of an
    // untouched one.
    ASSERT_EQ(again, source);
    EXPECT_FALSE(again->loop);
    EXPECT_EQ(again->volume, 1.0f);

    Limit(Fx::TrainGunShoot, 1.0f);
    EXPECT_NE(sound->PlayAndReturnSingleSoundFx(Fx::TrainGunShoot, false), nullptr);
    EXPECT_EQ(sound->PlayAndReturnSingleSoundFx(Fx::TrainGunShoot, false), nullptr);
}

// ---- two effects in a row ----

TEST_F(SoundTest, PlayTwoPlaysTheSecondOnceTheFirstClipHasRun) {
    sound->PlayTwoSingleSoundFx(Fx::Warning, Fx::AppearBoss, false);
    EXPECT_EQ(PlayJournal(), (std::vector<std::string>{"Warning"}));
    // Checks at 0.28 s and 0.31 s bracket the 0.3 s length of the first clip.
    Step(kTestWarningSeconds - 0.02);
    EXPECT_EQ(PlayJournal(), (std::vector<std::string>{"Warning"}));
    Step(0.03);
    EXPECT_EQ(PlayJournal(), (std::vector<std::string>{"Warning", "AppearBoss"}));
}

TEST_F(SoundTest, PlayTwoWaitsOnGameTime) {
    scene.time().SetTimeScale(0);
    Step(0.05);
    sound->PlayTwoSingleSoundFx(Fx::Warning, Fx::AppearBoss, false);
    Step(1.0);
    EXPECT_EQ(Plays(Fx::AppearBoss), 0);
    scene.time().SetTimeScale(1);
    Step(kTestWarningSeconds + 0.02);
    EXPECT_EQ(Plays(Fx::AppearBoss), 1);
}

TEST_F(SoundTest, PlayTwoTakesTheGapFromTheFirstClipEvenWhenItWasRefused) {
    Limit(Fx::Warning, 2.0f);
    sound->PlaySingleSoundFx(Fx::Warning, false);
    Step(0.05);
    // The 2 s gap refuses this Warning, yet AppearBoss is still due 0.3 s after this call, at 0.35
    // s. The checks fall at 0.33 s and 0.36 s, and the journal holds just the earlier Warning.
    sound->PlayTwoSingleSoundFx(Fx::Warning, Fx::AppearBoss, true);
    Step(kTestWarningSeconds - 0.02);
    EXPECT_EQ(Plays(Fx::AppearBoss), 0);
    Step(0.03);
    EXPECT_EQ(PlayJournal(), (std::vector<std::string>{"Warning", "AppearBoss"}));
    EXPECT_TRUE(pad.pulses.empty()) << "PlayTwoSingleSoundFx never vibrates";
}

// ---- mistakes ----

TEST_F(SoundTest, BadRequestsAreReportedAndPlayNothing) {
    sound->PlaySingleSoundFx(static_cast<Fx>(40), false);
    EXPECT_TRUE(log->Contains("SoundManager: no sound record for effect 40 (?); the table holds 36 records"));
    sound->singleSounds[static_cast<std::size_t>(Fx::Foot)].clip.reset();
    EXPECT_EQ(sound->PlayAndReturnSingleSoundFx(Fx::Foot, false), nullptr);
    EXPECT_TRUE(log->Contains("SoundManager: the record of Foot has no clip; nothing plays"));
    EXPECT_TRUE(PlayJournal().empty());
    // A failed request must not leave a source active, or the pool would count it as taken.
    for (const auto& source : sound->pools) EXPECT_FALSE(source->gameObject().activeSelf());
}

TEST_F(SoundTest, InstanceIsTheAwokenManagerUntilItIsDestroyed) {
    EXPECT_EQ(SoundManager::Instance(), sound);
    scene.Destroy(sound->gameObject());
    // The instance is cleared by Destroy itself, before another frame runs.
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    Step(0.02);
    EXPECT_EQ(SoundManager::Instance(), nullptr);
}

// ---- the shipped table ----

SoundData ShippedSounds() {
    platform::DataErrors errors;
    auto data = SoundData::Load(platform::DataFile(kSoundDataFileName), errors);
    // ADD_FAILURE records the error without stopping, and the fallback table below still lets the
    // fixture be built, so a bad data file shows up as a failed test with its messages.
    for (const std::string& e : errors) ADD_FAILURE() << e;
    return data.value_or(TestSounds());
}

class ShippedSoundTest : public SoundTest {
protected:
    ShippedSoundTest() : SoundTest(ShippedSounds()) {}
};

TEST_F(ShippedSoundTest, ButtonsAndCountdownsAreHeardEveryTimeEvenWhileFrozen) {
    scene.time().SetTimeScale(0);
    Step(0.05);
    // Game time stands still here, so an effect with a gap above 0 would be heard once. Five plays
    // show that Tap has no such limit in the shipped table.
    for (int i = 0; i < 5; ++i) sound->PlayButtonSound();
    for (int i = 0; i < 3; ++i) {
        sound->PlaySingleSoundFx(i < 2 ? Fx::CountdownNormal : Fx::CountdownLast, false);
        Step(1.0);
    }
    sound->PlaySingleSoundFx(Fx::RevivePopup, false);
    sound->PlaySingleSoundFx(Fx::RevivePopup, false);
    EXPECT_EQ(Plays(Fx::Tap), 5);
    EXPECT_EQ(Plays(Fx::CountdownNormal), 2);
    EXPECT_EQ(Plays(Fx::CountdownLast), 1);
    EXPECT_EQ(Plays(Fx::RevivePopup), 2);
}

TEST_F(ShippedSoundTest, AVolleyOfHitsInOneFrameSoundsOnce) {
    for (int i = 0; i < 6; ++i) {
        sound->PlaySingleSoundFx(Fx::TrainGunShoot, false);
        sound->PlaySingleSoundFx(Fx::MeleeEnemyTakeDamage, false);
    }
    EXPECT_EQ(Plays(Fx::TrainGunShoot), 1);
    EXPECT_EQ(Plays(Fx::MeleeEnemyTakeDamage), 1);
    // A gun firing every 0.3 s is heard on every shot.
    for (int i = 0; i < 4; ++i) {
        Step(0.3);
        sound->PlaySingleSoundFx(Fx::TrainGunShoot, false);
    }
    // One play from the volley plus four spaced shots. This fails if the shipped gap for
    // TrainGunShoot is raised above 0.3 s.
    EXPECT_EQ(Plays(Fx::TrainGunShoot), 5);
}

}  // namespace
}  // namespace rg::testing
