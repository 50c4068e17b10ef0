#pragma once
// The designer values of the seeds from assets/data/seeds.json: one template per ExpSeedType
// (experience, fall and drift speeds, look and trail) and the pool's flight values. Load collects
// every problem as "seeds.json: seeds.Red.exp: ..." and gives nothing when there is one, so the
// game refuses bad data at start-up; CheckExpSeedData is the same check for `--check-data`.
//
//   platform::DataErrors errors;
//   auto seeds = ExpSeedData::Load(platform::DataFile(ExpSeedData::kFileName), errors);

#include "progression/ExpSeedType.h"

#include "platform/JsonReader.h"
#include "platform/Math.h"

#include <array>
#include <optional>
#include <string>

namespace rg {

struct ExpSeedTemplateData {
    float exp = 1;
    float speedFall = 9;
    float speedMove = 4;
    float size = 0.22f;  // radius of the gem, world units
    platform::Color color = platform::Color::Hex(0x3FA7F5);
    float trailLifetime = 0.22f;
    float trailWidth = 0.2f;
};

struct ExpSeedData {
    static constexpr const char* kFileName = "seeds.json";

    std::array<ExpSeedTemplateData, kExpSeedTypeCount> seeds;
    platform::Vector3 offsetTrain{0, 1.0f, 0};
    float startTime = 0.6f;
    float endTime = 1.1f;

    const ExpSeedTemplateData& Of(ExpSeedType type) const { return seeds[static_cast<std::size_t>(type)]; }
    // The experience `count` seeds of type index `seedType` give; 0 for an unknown type.
    float ExpOf(int seedType, int count) const;

    static std::optional<ExpSeedData> Read(const nlohmann::json& file, const std::string& label,
                                           platform::DataErrors& errors);
    static std::optional<ExpSeedData> Load(const std::string& path, platform::DataErrors& errors);
};

// Problems of the seeds file at `path`, added to `errors`; true when there is none.
bool CheckExpSeedData(const std::string& path, platform::DataErrors& errors);

// A drop of `count` seeds of type index `seedType` by `who` ("enemies.json: SpiderCreep2"):
// reports an unknown seed type, and experience above `ceiling` (the most one kill may give).
void CheckExpSeedDrop(const ExpSeedData& data, const std::string& who, int seedType, int count, float ceiling,
                      platform::DataErrors& errors);

}  // namespace rg
