#pragma once
// The game's sounds as the designer wrote them in assets/data/sounds.json: the table of effect
// records, one per SingleSoundFx value and in value order, and the music track, each described
// by a synthesis recipe. Loading reads every record, reports every mistake as
// "sounds.json: effects[4].synth.length: ..." and checks that every clip makes a sound. The
// clips render their samples when first asked (a device's backend warms them up in the
// background), so a headless run makes none.
//
//   platform::DataErrors errors;
//   std::optional<SoundData> sounds = SoundData::Load(platform::DataFile(kSoundDataFileName), errors);
//
// The file:
//   {"effects": [{"type": "Tap", "synth": {...}},
//                {"type": "TrainGunShoot", "isCanOverride": false, "delayNextPlay": 0.08, "synth": {...}}, ...],
//    "bgMusic": {"waveform": "triangle", "notes": [...]}}

#include "audio/SingleSound.h"

#include "platform/JsonReader.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SynthParams.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rg {

inline constexpr const char* kSoundDataFileName = "sounds.json";
// The clip name of the music track.
inline constexpr const char* kBgMusicClipName = "BgMusic";

struct SoundData {
    // Record v is the effect of value v; every clip is named after its effect.
    std::vector<SingleSound> singleSounds;
    // The recipe of each record, in the same order.
    std::vector<platform::SynthParams> recipes;
    platform::SynthParams bgMusicRecipe;
    std::shared_ptr<const platform::AudioClip> bgMusic;

    // Reads `path` and synthesises every clip; nullopt, with every problem appended to
    // `errors`, when anything is wrong. Messages start with the file's name.
    static std::optional<SoundData> Load(const std::string& path, platform::DataErrors& errors);
    // The same from parsed JSON; `label` starts every message.
    static std::optional<SoundData> FromJson(const nlohmann::json& json, const std::string& label,
                                             platform::DataErrors& errors);
};

// One record {"type", "isCanOverride", "delayNextPlay", "synth"}, for data that holds an effect
// of its own outside the table (a boss's death sound). The clip is synthesised and named
// `clipName`; `where` starts every message. `recipe`, when given, receives the recipe.
SingleSound ReadSingleSound(const nlohmann::json& json, const std::string& where, const std::string& clipName,
                            platform::DataErrors& errors, platform::SynthParams* recipe = nullptr);

// Effects heard on screens that freeze the game (time scale 0). The gap's clock stands still
// there, so these must never be rate-limited or a frozen countdown would beep once.
bool PlaysWhileFrozen(SingleSoundFx fx);

}  // namespace rg
