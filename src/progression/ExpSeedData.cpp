/*
 * Reads the seed file into ExpSeedData and checks it on the way. Load parses the file and Read
 * walks its seeds and pool sections, using ReadTemplate and ReadPool for the fields. Problems are
 * appended to the caller's list and reading goes on, so one run can report several; Read gives a
 * result only if the list did not grow. ExpOf and CheckExpSeedDrop then let other data be tested
 * against the loaded values.
 */
#include "progression/ExpSeedData.h"

#include <fmt/format.h>

#include <cctype>
#include <cstdlib>

namespace rg {

using platform::Color;
using platform::DataErrors;
using platform::JsonReader;

namespace {

constexpr float kMaxSpeed = 100;  // world units per second
constexpr float kMaxSeconds = 10;

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseColor(const std::string& text) {
    // The length is tested first, so text[0] is not reached for an empty string.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    for (std::size_t i = 1; i < text.size(); ++i) {
        // The cast matters because isxdigit is undefined for negative char values. Checking each
        // digit here also keeps out signs and spaces, which strtol would accept.
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    }
    // Reads the two digits at the given position and scales them to 0..1. In "#3FA7F5" the red
    // pair 3F is 63, giving about 0.247; without a fourth pair alpha is 1.
    const auto channel = [&](std::size_t at) {
        return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    return Color{channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
}

void ReadTemplate(JsonReader& reader, ExpSeedTemplateData& seed, DataErrors& errors) {
    seed.exp = reader.Number("exp", seed.exp, 0.001f, 10000.0f);
    seed.speedFall = reader.Number("speedFall", seed.speedFall, 0.01f, kMaxSpeed);
    seed.speedMove = reader.Number("speedMove", seed.speedMove, 0.01f, kMaxSpeed);
    seed.size = reader.Number("size", seed.size, 0.01f, 5.0f);
    if (reader.Has("color")) {
        const std::string text = reader.Text("color", "");
        // A text that cannot be parsed leaves the seed's colour as it was.
        if (auto color = ParseColor(text)) {
            seed.color = *color;
        } else if (!text.empty()) {
            reader.Error("color", fmt::format("\"{}\" is not a colour like \"#3FA7F5\"", text));
        }
    }
    if (const nlohmann::json* trail = reader.Object("trail")) {
        // The nested reader gets the path of "trail", so its messages name the full place. Without
        // a trail object the default lifetime and width stay.
        JsonReader trailReader(*trail, reader.PathOf("trail"), errors);
        seed.trailLifetime = trailReader.Number("lifetime", seed.trailLifetime, 0.01f, kMaxSeconds);
        seed.trailWidth = trailReader.Number("width", seed.trailWidth, 0.01f, 5.0f);
        trailReader.RejectUnknownFields();
    }
    // Takes no list of names, so it has to follow the reads that tell the reader which fields are
    // known.
    reader.RejectUnknownFields();
}

void ReadPool(JsonReader& reader, ExpSeedData& data) {
    if (const nlohmann::json* offset = reader.Array("offsetTrain")) {
        // The size is tested before the elements are indexed, and their kind before get<float>,
        // which throws for a value that is not a number.
        const bool numbers = offset->size() == 3 && (*offset)[0].is_number() && (*offset)[1].is_number() &&
                             (*offset)[2].is_number();
        if (numbers) {
            data.offsetTrain = {(*offset)[0].get<float>(), (*offset)[1].get<float>(), (*offset)[2].get<float>()};
        } else {
            reader.Error("offsetTrain", fmt::format("must be three numbers [x, y, z], found {}", platform::DescribeJson(*offset)));
        }
    }
    data.startTime = reader.Number("startTime", data.startTime, 0.01f, kMaxSeconds);
    data.endTime = reader.Number("endTime", data.endTime, 0.01f, kMaxSeconds);
    // The pool draws each flight time between these two, so they must be in order. Equal values
    // pass; a startTime of 1.5 with an endTime of 1.1 is reported.
    if (data.endTime < data.startTime) {
        reader.Error("endTime", fmt::format("the longest flight ({} s) is shorter than the shortest (startTime {} s)",
                                            data.endTime, data.startTime));
    }
    reader.RejectUnknownFields();
}

}  // namespace

float ExpSeedData::ExpOf(int seedType, int count) const {
    // The type is a plain number here, so it is checked before it serves as an index. Four seeds
    // worth 2.5 each give 10.
    if (seedType < 0 || seedType >= kExpSeedTypeCount) return 0;
    return seeds[static_cast<std::size_t>(seedType)].exp * static_cast<float>(count);
}

std::optional<ExpSeedData> ExpSeedData::Read(const nlohmann::json& file, const std::string& label, DataErrors& errors) {
    // The list may already hold problems of other files, so success is judged by growth: three
    // entries before and three after still give a result.
    const std::size_t before = errors.size();
    ExpSeedData data;
    JsonReader root(file, label, errors);
    if (!root.IsObject()) return std::nullopt;

    if (const nlohmann::json* seeds = root.Object("seeds")) {
        JsonReader byType(*seeds, label + ": seeds", errors);
        for (int t = 0; t < kExpSeedTypeCount; ++t) {
            const std::string name(kExpSeedTypeNames[static_cast<std::size_t>(t)]);
            const nlohmann::json* entry = byType.Object(name);
            if (!entry) {
                // Adds the message only when the name is really absent, then goes on with the next
                // type, so several missing templates show up in one run.
                if (!byType.Has(name)) byType.Error(name, "missing; every seed type needs a template");
                continue;
            }
            JsonReader reader(*entry, byType.PathOf(name), errors);
            ReadTemplate(reader, data.seeds[static_cast<std::size_t>(t)], errors);
        }
        byType.RejectUnknownFields();
    } else if (!root.Has("seeds")) {
        errors.push_back(label + ": seeds: missing; it holds the Blue, Orange and Red templates");
    }

    // Unlike the seeds, the pool section may be left out; the default offset and flight times then
    // stay.
    if (const nlohmann::json* pool = root.Object("pool")) {
        JsonReader reader(*pool, label + ": pool", errors);
        ReadPool(reader, data);
    }
    root.RejectUnknownFields();
    if (errors.size() != before) return std::nullopt;
    return data;
}

std::optional<ExpSeedData> ExpSeedData::Load(const std::string& path, DataErrors& errors) {
    const auto json = platform::ReadJsonFile(path, kFileName, errors);
    if (!json) return std::nullopt;
    return Read(*json, kFileName, errors);
}

bool CheckExpSeedData(const std::string& path, DataErrors& errors) {
    const std::size_t before = errors.size();
    // The loaded data is dropped, since only the problems added to the list matter here.
    ExpSeedData::Load(path, errors);
    return errors.size() == before;
}

void CheckExpSeedDrop(const ExpSeedData& data, const std::string& who, int seedType, int count, float ceiling,
                      DataErrors& errors) {
    // Returning here also protects the name lookup in the message below, which indexes by this
    // type.
    if (seedType < 0 || seedType >= kExpSeedTypeCount) {
        errors.push_back(fmt::format("{}: seed type {} is not 0 (Blue), 1 (Orange) or 2 (Red)", who, seedType));
        return;
    }
    const float exp = data.ExpOf(seedType, count);
    // Reaching the ceiling exactly is allowed: with seeds worth 2 and a ceiling of 20, ten pass
    // and eleven are reported.
    if (exp > ceiling) {
        errors.push_back(fmt::format("{}: {} {} seeds give {} experience, above the {} one kill may give", who, count,
                                     kExpSeedTypeNames[static_cast<std::size_t>(seedType)], exp, ceiling));
    }
}

}  // namespace rg
