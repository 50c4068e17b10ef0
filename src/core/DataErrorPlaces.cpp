#include "core/DataErrorPlaces.h"

#include "core/JsonPositions.h"
#include "platform/BoundedInput.h"

#include <fmt/format.h>

#include <filesystem>
#include <map>
#include <optional>

namespace rg {
namespace {

// The positions of one file's values, or nothing when it cannot be read or is not JSON we scan.
std::optional<JsonPositions> PositionsOf(const std::string& label, const std::string& dataFolder) {
    std::string text;
    const std::string inFolder = (std::filesystem::path(dataFolder) / label).string();
    if (platform::ReadBoundedFile(inFolder, text) != 0 && platform::ReadBoundedFile(label, text) != 0) {
        return std::nullopt;
    }
    if (platform::FindJsonLimitProblem(text)) return std::nullopt;
    return JsonPositions::Scan(text);
}

}  // namespace

void PlaceDataErrors(std::vector<std::string>& errors, const std::string& dataFolder) {
    std::map<std::string, std::optional<JsonPositions>> files;
    for (std::string& error : errors) {
        const auto labelEnd = error.find(": ");
        if (labelEnd == std::string::npos) continue;
        const std::string label = error.substr(0, labelEnd);
        if (!label.ends_with(".json")) continue;  // already "file:line:column" or not a file
        const std::string rest = error.substr(labelEnd + 2);
        const auto pathEnd = rest.find(": ");
        if (pathEnd == std::string::npos) continue;
        const std::string path = rest.substr(0, pathEnd);
        if (path.empty() || path.find(' ') != std::string::npos) continue;  // words, not a field
        auto [it, added] = files.try_emplace(label);
        if (added) it->second = PositionsOf(label, dataFolder);
        if (!it->second) continue;
        // The field, or the record around it: a missing top-level field points at the file's object.
        const auto at = it->second->Find(path);
        if (!at) continue;
        error = fmt::format("{}:{}:{}: {}", label, at->line, at->column, rest);
    }
}

}  // namespace rg
