/*
 * Turns the parsed sound JSON into records with synthesised clips and keeps the recipes beside
 * them. Load reads the file and hands the JSON to FromJson, which sends the effect list through
 * ReadEffects to ReadSingleSound and reads the music recipe itself. They all append to one shared
 * error list and carry on where they can, so one run shows a designer many mistakes. A record's
 * place in the list decides which effect it is, and the type it names is only checked against that
 * place.
 */
#include "audio/SoundData.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace rg {

using platform::AudioClip;
using platform::DataErrors;
using platform::JsonReader;
using platform::SynthParams;

namespace {

// Below this a clip is inaudible: a recipe with volume or length 0, or notes that are all rests.
constexpr float kSilentPeak = 1e-3f;

// A silent clip is still returned; the message appended here is the only sign of the problem, so
// callers have to look at `errors`.
std::shared_ptr<const AudioClip> SynthesizeAudible(const SynthParams& recipe, const std::string& clipName,
                                                   const std::string& where, DataErrors& errors) {
    auto clip = AudioClip::Synthesize(clipName, recipe);
    // Renders only up to the first audible sample: the clip itself is made when first played.
    if (!clip->Reaches(kSilentPeak)) {
        errors.push_back(fmt::format("{}: makes no sound (check its length, volume and notes)", where));
    }
    return clip;
}

// `seen` is indexed by effect value and must hold kSingleSoundFxCount entries. The names come out
// in value order, and the result is empty when each effect was named somewhere in the list.
std::string MissingEffects(const std::vector<bool>& seen) {
    std::string names;
    for (int v = 0; v < kSingleSoundFxCount; ++v) {
        if (seen[static_cast<std::size_t>(v)]) continue;
        if (!names.empty()) names += ", ";
        names += kSingleSoundFxNames[static_cast<std::size_t>(v)];
    }
    return names;
}

void ReadEffects(const nlohmann::json& list, const std::string& label, SoundData& data, DataErrors& errors) {
    // Marks the effects that were named, wherever they stood. Two records swapped between indexes
    // 3 and 4 give two order errors, yet neither effect is listed as missing.
    std::vector<bool> seen(kSingleSoundFxCount, false);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = fmt::format("{}: effects[{}]", label, i);
        // Surplus records are reported one by one and dropped, which keeps the index into
        // kSingleSoundFxNames below in range.
        if (i >= static_cast<std::size_t>(kSingleSoundFxCount)) {
            errors.push_back(fmt::format("{}: no effect has value {} (the last is {} = {})", where, i,
                                         kSingleSoundFxNames.back(), kSingleSoundFxCount - 1));
            continue;
        }
        const std::string clipName(kSingleSoundFxNames[i]);
        SynthParams recipe;
        SingleSound record = ReadSingleSound(list[i], where, clipName, errors, &recipe);
        const auto expected = static_cast<SingleSoundFx>(i);
        // The type is read again from the JSON because a bad one leaves record.type at its
        // default, which looks like a real effect. ReadSingleSound has already reported a missing
        // or unknown type, so only the order is checked here.
        if (list[i].is_object() && list[i].contains("type") && list[i]["type"].is_string()) {
            const std::string type = list[i]["type"].get<std::string>();
            if (auto fx = ParseSingleSoundFx(type)) {
                seen[static_cast<std::size_t>(*fx)] = true;
                if (*fx != expected) {
                    errors.push_back(fmt::format("{}.type: \"{}\" is at index {}, where {} belongs (records go in "
                                                 "value order; {} is value {})",
                                                 where, type, i, clipName, type, static_cast<int>(*fx)));
                }
            }
        }
        record.type = expected;
        // Both vectors grow together, even for a faulty record, so recipes[v] stays the recipe of
        // singleSounds[v].
        data.singleSounds.push_back(std::move(record));
        data.recipes.push_back(recipe);
    }
    // Only a short list is checked here. In a list of full length a duplicate is already caught
    // above, since one effect can't match its value at two indexes.
    if (list.size() < static_cast<std::size_t>(kSingleSoundFxCount)) {
        errors.push_back(fmt::format("{}: effects: {} records, {} needed (one per effect, in value order); missing: {}",
                                     label, list.size(), kSingleSoundFxCount, MissingEffects(seen)));
    }
}

}  // namespace

// ReadSingleSound uses this to refuse a rate limit on these effects. A new effect for a frozen
// screen has to be added to the cases, because the default answers false.
bool PlaysWhileFrozen(SingleSoundFx fx) {
    switch (fx) {
        case SingleSoundFx::Tap:
        case SingleSoundFx::CountdownNormal:
        case SingleSoundFx::CountdownLast:
        case SingleSoundFx::RevivePopup:
        case SingleSoundFx::ReviveSuccess:
            return true;
        default:
            return false;
    }
}

SingleSound ReadSingleSound(const nlohmann::json& json, const std::string& where, const std::string& clipName,
                            DataErrors& errors, SynthParams* recipe) {
    SingleSound record;
    JsonReader reader(json, where, errors);
    // This return leaves `*recipe` unwritten, so the caller should pass one that already holds
    // usable values.
    if (!reader.IsObject()) return record;
    if (const nlohmann::json* type = reader.Raw("type"); !type) {
        reader.Error("type", "missing: name the effect this record is for (like Tap)");
    } else if (!type->is_string()) {
        reader.Error("type", fmt::format("expected an effect's name, got {}", platform::DescribeJson(*type)));
    } else if (auto fx = ParseSingleSoundFx(type->get<std::string>())) {
        record.type = *fx;
    } else {
        reader.Error("type", fmt::format("\"{}\" is not an effect (Tap, CollectCoin, ... AppearBoss)",
                                         type->get<std::string>()));
    }
    record.isCanOverride = reader.Bool("isCanOverride", record.isCanOverride);
    record.delayNextPlay = reader.Number("delayNextPlay", record.delayNextPlay, 0, 60);
    // A gap has no effect on a sound that may override itself, so 0.08 with isCanOverride true is
    // reported, while 0.08 with false is accepted.
    if (record.isCanOverride && record.delayNextPlay > 0) {
        reader.Error("delayNextPlay",
                     fmt::format("{} s only counts when isCanOverride is false", record.delayNextPlay));
    }
    if (!record.isCanOverride && PlaysWhileFrozen(record.type)) {
        reader.Error("isCanOverride",
                     fmt::format("{} plays while the game is frozen, where the gap's clock stands still; it must stay "
                                 "true",
                                 SingleSoundFxName(record.type)));
    }
    SynthParams params;
    if (const nlohmann::json* synth = reader.Object("synth")) {
        const std::string synthWhere = reader.PathOf("synth");
        params = platform::ReadSynthParams(*synth, synthWhere, errors);
        record.clip = SynthesizeAudible(params, clipName, synthWhere, errors);
    } else if (!reader.Has("synth")) {
        reader.Error("synth", "missing: every effect needs its synthesis recipe");
    }
    reader.RejectUnknownFields();
    if (recipe) *recipe = params;
    return record;
}

std::optional<SoundData> SoundData::FromJson(const nlohmann::json& json, const std::string& label,
                                             DataErrors& errors) {
    // The caller's list may already hold errors from elsewhere, so success means no growth, not an
    // empty list: 2 entries before and 2 after is a success, 3 after is a failure.
    const std::size_t before = errors.size();
    SoundData data;
    if (!json.is_object()) {
        errors.push_back(fmt::format("{}: expected an object with \"effects\" and \"bgMusic\", got {}", label,
                                     platform::DescribeJson(json)));
        return std::nullopt;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() != "effects" && it.key() != "bgMusic") {
            errors.push_back(fmt::format("{}: {}: unknown field", label, it.key()));
        }
    }

    if (auto effects = json.find("effects"); effects == json.end()) {
        errors.push_back(fmt::format("{}: effects: missing: the {} effect records, in value order", label,
                                     kSingleSoundFxCount));
    } else if (!effects->is_array()) {
        errors.push_back(fmt::format("{}: effects: expected a list, got {}", label, platform::DescribeJson(*effects)));
    } else {
        ReadEffects(*effects, label, data, errors);
    }

    const std::string musicWhere = fmt::format("{}: bgMusic", label);
    if (auto music = json.find("bgMusic"); music == json.end()) {
        errors.push_back(fmt::format("{}: missing: the music track's recipe", musicWhere));
    } else {
        const std::size_t musicBefore = errors.size();
        data.bgMusicRecipe = platform::ReadSynthParams(*music, musicWhere, errors);
        // The audibility check runs only on a recipe that was read without errors, so a mistake in
        // it doesn't also bring a message about silence.
        if (errors.size() == musicBefore) {
            data.bgMusic = SynthesizeAudible(data.bgMusicRecipe, kBgMusicClipName, musicWhere, errors);
        }
    }

    // One new error discards everything, the good records included. A returned SoundData therefore
    // has exactly kSingleSoundFxCount records in value order.
    if (errors.size() != before) return std::nullopt;
    return data;
}

std::optional<SoundData> SoundData::Load(const std::string& path, DataErrors& errors) {
    // "assets/data/sounds.json" gives "sounds.json", and a path without a forward slash is used
    // whole.
    const std::string label = [&] {
        const auto slash = path.find_last_of('/');
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }();
    std::optional<nlohmann::json> json = platform::ReadJsonFile(path, label, errors);
    if (!json) return std::nullopt;
    return FromJson(*json, label, errors);
}

}  // namespace rg
