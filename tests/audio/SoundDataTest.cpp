/*
 * Checks the shipped sound data and the errors its loader reports. One helper returns the raw JSON
 * for tests that spoil it, and another loads the finished data once and shares it between the
 * tests that only look at it. Those tests compare the clips with the recipes they were made from:
 * length, range of the samples, and loudness note by note. The error table applies one edit to a
 * fresh copy of the JSON and searches the reported lines for the expected text. The remaining
 * tests cover effect names, unreadable files and a record read outside the effect list.
 */
#include "audio/SoundData.h"

#include "platform/JsonReader.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

namespace rg {
namespace {

using platform::AudioClip;
using platform::DataErrors;
using platform::SynthParams;

// Parses the file again on each call, so edits never reach another test. If reading fails, the
// test is marked as failed and gets a null value to carry on with.
nlohmann::json ShippedJson() {
    DataErrors errors;
    auto json = platform::ReadJsonFile(platform::DataFile(kSoundDataFileName), kSoundDataFileName, errors);
    // The message is only evaluated when the check fails, which means the list is not empty and
    // front() is valid.
    EXPECT_TRUE(errors.empty()) << errors.front();
    return json.value_or(nlohmann::json());
}

// Loaded on first use and kept for the whole run, so clips rendered by one test stay rendered for
// the next. If loading fails, the errors are reported in the test that asked first, and later
// tests see empty data.
const SoundData& Shipped() {
    static const SoundData data = [] {
        DataErrors errors;
        auto loaded = SoundData::Load(platform::DataFile(kSoundDataFileName), errors);
        for (const std::string& e : errors) ADD_FAILURE() << e;
        return loaded.value_or(SoundData{});
    }();
    return data;
}

// Largest absolute sample in the half-open range from `from` to `to`. The range is cut at the end
// of the clip, and an empty one gives 0. A NaN would slip through std::max unnoticed, so finite
// values are checked separately.
float Peak(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    float peak = 0;
    for (std::size_t i = from; i < to && i < samples.size(); ++i) peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

// Every clip: the length of its recipe, samples in [-1, 1], clearly audible, and for a sequence
// every note that is not a rest audible too (a release longer than a note silences it).
void ExpectSoundsAsDesigned(const AudioClip& clip, const SynthParams& recipe) {
    SCOPED_TRACE(clip.Name());
    // A recipe without notes counts as one piece.
    const std::size_t pieces = recipe.notes.empty() ? 1 : recipe.notes.size();
    EXPECT_GT(clip.Length(), 0.0f);
    // Each piece is a whole number of samples, so rounding can shift the length a little per
    // piece. The tolerance is therefore one sample for each: 8 notes may be off by 8 samples in
    // total.
    EXPECT_NEAR(clip.Length(), recipe.TotalLength(), static_cast<double>(pieces) / AudioClip::kSampleRate);
    const auto& samples = clip.Samples();
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(),
                            [](float s) { return std::isfinite(s) && s >= -1 && s <= 1; }));
    // This alone would miss a single silent note in a melody, so the loop below measures the notes
    // one by one, with a lower bar.
    EXPECT_GT(Peak(samples, 0, samples.size()), 0.1f);

    std::size_t start = 0;
    for (std::size_t i = 0; i < recipe.notes.size(); ++i) {
        // Turns the note's length into samples, rounded to the nearest. At 1000 samples a second,
        // for example, a note of 0.25 s would cover 250.
        const auto count = static_cast<std::size_t>(std::llround(recipe.notes[i].length * AudioClip::kSampleRate));
        if (recipe.notes[i].frequency > 0 && recipe.notes[i].volume > 0) {
            EXPECT_GT(Peak(samples, start, start + count), 0.05f) << "note " << i << " is silent";
        }
        // Rests are skipped by the check but still take up time. Without moving past them, every
        // later note would be measured in the wrong place.
        start += count;
    }
}

TEST(ShippedSounds, EveryEffectHasItsRecordInValueOrderAndSoundsAsDesigned) {
    const SoundData& data = Shipped();
    // The sizes are checked with fatal assertions because the loop indexes both lists by effect
    // value.
    ASSERT_EQ(data.singleSounds.size(), static_cast<std::size_t>(kSingleSoundFxCount));
    ASSERT_EQ(data.recipes.size(), data.singleSounds.size());
    for (int v = 0; v < kSingleSoundFxCount; ++v) {
        const SingleSound& record = data.singleSounds[static_cast<std::size_t>(v)];
        // The position in the list is the effect's value; other tests here rely on that to look a
        // record up directly.
        EXPECT_EQ(static_cast<int>(record.type), v);
        ASSERT_TRUE(record.clip) << kSingleSoundFxNames[static_cast<std::size_t>(v)];
        EXPECT_EQ(record.clip->Name(), kSingleSoundFxNames[static_cast<std::size_t>(v)]);
        // Five seconds before time zero, far more than the gaps of up to 0.1 s in the shipped
        // data, so an earlier play cannot seem to hold back the first one.
        EXPECT_EQ(record.lastPlayTime, -5.0);
        ExpectSoundsAsDesigned(*record.clip, data.recipes[static_cast<std::size_t>(v)]);
        // An effect, not a song: it frees its pooled source soon.
        EXPECT_LE(record.clip->Length(), 1.5f) << record.clip->Name();
    }
}

TEST(ShippedSounds, TheMusicIsAShortLoopOfAudibleNotes) {
    const SoundData& data = Shipped();
    ASSERT_TRUE(data.bgMusic);
    EXPECT_EQ(data.bgMusic->Name(), kBgMusicClipName);
    EXPECT_FALSE(data.bgMusicRecipe.notes.empty());
    // Bounds for the loop: under 4 s it would repeat too obviously, and over 30 s it would no
    // longer be short.
    EXPECT_GE(data.bgMusic->Length(), 4.0f);
    EXPECT_LE(data.bgMusic->Length(), 30.0f);
    ExpectSoundsAsDesigned(*data.bgMusic, data.bgMusicRecipe);
    // The loop point is seamless: the track ends in silence, not on a click.
    EXPECT_LT(std::fabs(data.bgMusic->Samples().back()), 0.01f);
}

// Loading checks every clip for sound without making any: a run with no device never renders.
TEST(ShippedSounds, LoadingRendersNoClip) {
    // Loads its own copy: the clips behind Shipped() may already have been rendered by an earlier
    // test, as asking for samples needs them.
    DataErrors errors;
    auto loaded = SoundData::Load(platform::DataFile(kSoundDataFileName), errors);
    ASSERT_TRUE(loaded) << (errors.empty() ? "" : errors.front());
    EXPECT_FALSE(loaded->bgMusic->Rendered());
    for (const SingleSound& record : loaded->singleSounds) EXPECT_FALSE(record.clip->Rendered()) << record.clip->Name();
}

TEST(ShippedSounds, OnlyBusyBattleEffectsAreRateLimited) {
    const SoundData& data = Shipped();
    for (const SingleSound& record : data.singleSounds) {
        SCOPED_TRACE(SingleSoundFxName(record.type));
        // An effect that plays while the game is frozen must not be rate limited. The loader
        // enforces the same rule (see TapRateLimited and CountdownRateLimited).
        if (PlaysWhileFrozen(record.type)) {
            EXPECT_TRUE(record.isCanOverride);
        }
        if (!record.isCanOverride) {
            // Heard on every shot of a gun firing every 0.3 s, and short enough to stay few.
            EXPECT_GT(record.delayNextPlay, 0.0f);
            // With a gap of 0.1 s and a clip of 0.3 s, about three copies of the same effect
            // overlap at the most.
            EXPECT_LE(record.delayNextPlay, 0.1f);
            EXPECT_LE(record.clip->Length(), 0.3f);
        }
    }
    // The loop above would also pass if nothing were rate limited, so these two lists pin down
    // effects on either side.
    for (SingleSoundFx fx : {SingleSoundFx::TrainGunShoot, SingleSoundFx::MeleeEnemyTakeDamage,
                             SingleSoundFx::RangedEnemyTakeDamage, SingleSoundFx::ExpSeedMoveToTrain}) {
        EXPECT_FALSE(data.singleSounds[static_cast<std::size_t>(fx)].isCanOverride) << SingleSoundFxName(fx);
    }
    for (SingleSoundFx fx : {SingleSoundFx::Tap, SingleSoundFx::CountdownNormal, SingleSoundFx::CountdownLast,
                             SingleSoundFx::RevivePopup, SingleSoundFx::Win, SingleSoundFx::Lose,
                             SingleSoundFx::Warning, SingleSoundFx::AppearBoss}) {
        EXPECT_TRUE(data.singleSounds[static_cast<std::size_t>(fx)].isCanOverride) << SingleSoundFxName(fx);
    }
}

TEST(SingleSoundFxNames, NamesAndValuesRoundTrip) {
    for (int v = 0; v < kSingleSoundFxCount; ++v) {
        const auto fx = static_cast<SingleSoundFx>(v);
        // An unknown name parses to an empty result, which is unequal to any effect, so this also
        // proves that each name is known.
        EXPECT_EQ(ParseSingleSoundFx(SingleSoundFxName(fx)), fx);
    }
    EXPECT_EQ(SingleSoundFxName(SingleSoundFx::CountdownNormal), "CountdownNormal");
    EXPECT_EQ(static_cast<int>(SingleSoundFx::AppearBoss), 35);
    // Values run from 0 to 35, so 36 is the first one without a name and gives a placeholder
    // instead of reading past the table.
    EXPECT_EQ(SingleSoundFxName(static_cast<SingleSoundFx>(36)), "?");
    // Names are case-sensitive: "Tap" is an effect, "tap" is not.
    EXPECT_FALSE(ParseSingleSoundFx("tap"));
}

// One way to break the sound file. The name ends up in the test's name, so it must be unique and
// free of spaces and punctuation.
struct BadData {
    const char* name;
    std::function<void(nlohmann::json&)> edit;
    const char* message;  // one of the reported lines contains it
};

// Lets GoogleTest show a failing case by its name instead of the bytes of the struct.
void PrintTo(const BadData& data, std::ostream* os) { *os << data.name; }

class SoundDataErrors : public ::testing::TestWithParam<BadData> {};

// The refusal and the message are checked separately. Any reported line may hold the expected
// text, because one edit can upset several records: removing one from the middle shifts all that
// follow.
TEST_P(SoundDataErrors, AreReportedWithFileAndPath) {
    nlohmann::json json = ShippedJson();
    GetParam().edit(json);
    DataErrors errors;
    EXPECT_FALSE(SoundData::FromJson(json, kSoundDataFileName, errors));
    const bool found = std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
        return e.find(GetParam().message) != std::string::npos;
    });
    EXPECT_TRUE(found) << "wanted: " << GetParam().message << "\ngot:\n"
                       << [&] {
                              // Runs only when the check fails, and lists everything that was
                              // reported so the wanted and the actual text can be compared.
                              std::string all;
                              for (const auto& e : errors) all += e + "\n";
                              return all;
                          }();
}

// Returns a reference into the caller's document, so an edit through it changes that document. It
// finds the record by the effect's value, which works only while the list is in value order; call
// it before removing records.
nlohmann::json& Effect(nlohmann::json& json, SingleSoundFx fx) { return json["effects"][static_cast<int>(fx)]; }

// The index in each message is the effect's value: Tap is 0, Win 2, TrainGunShoot 4, Foot 8,
// CountdownNormal 30. Removing record 35 leaves 35 of 36 and loses AppearBoss. Removing record 4
// moves GunnerYellowShoot from 5 to 4, where TrainGunShoot belongs. Appending a copy creates index
// 36, one past the last effect.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundDataErrors,
    ::testing::Values(
        BadData{"MissingLastEffect", [](nlohmann::json& j) { j["effects"].erase(35); },
                "sounds.json: effects: 35 records, 36 needed (one per effect, in value order); missing: AppearBoss"},
        BadData{"MissingEffectShiftsTheRest", [](nlohmann::json& j) { j["effects"].erase(4); },
                "sounds.json: effects[4].type: \"GunnerYellowShoot\" is at index 4, where TrainGunShoot belongs"},
        BadData{"ExtraRecord", [](nlohmann::json& j) { j["effects"].push_back(j["effects"][0]); },
                "sounds.json: effects[36]: no effect has value 36"},
        BadData{"UnknownType", [](nlohmann::json& j) { Effect(j, SingleSoundFx::Foot)["type"] = "Boom"; },
                "sounds.json: effects[8].type: \"Boom\" is not an effect"},
        BadData{"TypeMissing", [](nlohmann::json& j) { Effect(j, SingleSoundFx::Foot).erase("type"); },
                "sounds.json: effects[8].type: missing"},
        BadData{"BadSynthField",
                [](nlohmann::json& j) { Effect(j, SingleSoundFx::Tap)["synth"]["waveform"] = "sqare"; },
                "sounds.json: effects[0].synth.waveform: unknown waveform \"sqare\""},
        BadData{"SynthMissing", [](nlohmann::json& j) { Effect(j, SingleSoundFx::Win).erase("synth"); },
                "sounds.json: effects[2].synth: missing"},
        BadData{"SilentRecipe", [](nlohmann::json& j) { Effect(j, SingleSoundFx::Win)["synth"]["volume"] = 0; },
                "sounds.json: effects[2].synth: makes no sound"},
        BadData{"TapRateLimited",
                [](nlohmann::json& j) {
                    Effect(j, SingleSoundFx::Tap)["isCanOverride"] = false;
                    // A gap only counts when isCanOverride is false, and 0.1 s is within the
                    // allowed 0 to 60, so what is wrong here is limiting an effect that plays
                    // while frozen.
                    Effect(j, SingleSoundFx::Tap)["delayNextPlay"] = 0.1;
                },
                "sounds.json: effects[0].isCanOverride: Tap plays while the game is frozen"},
        BadData{"CountdownRateLimited",
                [](nlohmann::json& j) { Effect(j, SingleSoundFx::CountdownNormal)["isCanOverride"] = false; },
                "sounds.json: effects[30].isCanOverride: CountdownNormal plays while the game is frozen"},
        BadData{"GapOnAnOverridableEffect",
                [](nlohmann::json& j) { Effect(j, SingleSoundFx::Win)["delayNextPlay"] = 0.2; },
                "sounds.json: effects[2].delayNextPlay: 0.2 s only counts when isCanOverride is false"},
        BadData{"NegativeGap",
                [](nlohmann::json& j) { Effect(j, SingleSoundFx::TrainGunShoot)["delayNextPlay"] = -1; },
                "sounds.json: effects[4].delayNextPlay: -1 is outside 0 to 60"},
        BadData{"MisspeltField",
                [](nlohmann::json& j) { Effect(j, SingleSoundFx::Win)["isCanOveride"] = true; },
                "sounds.json: effects[2].isCanOveride: unknown field"},
        BadData{"EffectsNotAList", [](nlohmann::json& j) { j["effects"] = 3; },
                "sounds.json: effects: expected a list, got 3"},
        BadData{"MusicMissing", [](nlohmann::json& j) { j.erase("bgMusic"); },
                "sounds.json: bgMusic: missing"},
        BadData{"MusicBadNote", [](nlohmann::json& j) { j["bgMusic"]["notes"][0]["note"] = "H5"; },
                "sounds.json: bgMusic.notes[0].note: \"H5\" is not a note"},
        BadData{"UnknownTopField", [](nlohmann::json& j) { j["music"] = 1; }, "sounds.json: music: unknown field"}),
    [](const ::testing::TestParamInfo<BadData>& info) { return std::string(info.param.name); });

TEST(SoundDataLoad, AFileThatCannotBeReadOrParsedIsReported) {
    DataErrors errors;
    EXPECT_FALSE(SoundData::Load("/nonexistent/sounds.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    // The message starts with the short name used in all other errors, then gives the full path
    // and the system's own reason.
    EXPECT_EQ(errors[0], "sounds.json: cannot read '/nonexistent/sounds.json': No such file or directory");

    // Errors are added to the list, not replaced; without clearing it the count below would be 2.
    errors.clear();
    EXPECT_FALSE(SoundData::FromJson(nlohmann::json::array(), kSoundDataFileName, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "sounds.json: expected an object with \"effects\" and \"bgMusic\", got []");
}

// A record can also live outside the effect list, here in a boss's data. It is read by the same
// rules, but the caller supplies the clip's name, so the clip can be told apart from the one the
// effect list holds for MeleeEnemyDeath.
TEST(ReadSingleSound, AHeldRecordGetsItsOwnClipName) {
    DataErrors errors;
    const auto json = nlohmann::json::parse(
        R"({"type": "MeleeEnemyDeath", "isCanOverride": false, "delayNextPlay": 0.5,
            "synth": {"waveform": "noise", "startPitch": 300, "endPitch": 40, "length": 0.6}})");
    // The second argument is the place that errors would be reported under, the third the name for
    // the clip.
    SingleSound record = ReadSingleSound(json, "bosses.json: baseBoss[1].deadSound", "SpiderTrainBossDeath", errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(record.type, SingleSoundFx::MeleeEnemyDeath);
    EXPECT_FALSE(record.isCanOverride);
    // Longer than the 0.1 s allowed for shipped effects: that bound belongs to the shipped data,
    // not to the reader.
    EXPECT_FLOAT_EQ(record.delayNextPlay, 0.5f);
    ASSERT_TRUE(record.clip);
    EXPECT_EQ(record.clip->Name(), "SpiderTrainBossDeath");
    // The small tolerance leaves room for rounding the length to whole samples.
    EXPECT_NEAR(record.clip->Length(), 0.6f, 1e-4);
}

}  // namespace
}  // namespace rg
