/*
 * Turns ad network JSON, from a file or from a text, into one checked AdNetworkSettings. Load and
 * Parse differ only in where the JSON comes from: both hand it to Read, which walks the root
 * object and gives each nested object its own JsonReader over the same error list. Problems are
 * gathered instead of stopping at the first, and the caller gets settings only when the walk added
 * none. CheckFile wraps Load for the command line, printing the outcome and returning an exit
 * status.
 */
#include "platform/services/AdNetworkSettings.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

namespace rg::platform {

namespace {

struct FormatEntry {
    AdFormat format;
    const char* field;
};

// Ties each format to its field under "formats"; Read visits them in this order, so messages
// follow it too. These names are not those of AdFormatName ("rewarded" here, "rewarded_video"
// there), so the two cannot replace each other.
constexpr std::array<FormatEntry, 4> kFormats = {{
    {AdFormat::Banner, "banner"},
    {AdFormat::Interstitial, "interstitial"},
    {AdFormat::Rewarded, "rewarded"},
    {AdFormat::AppOpen, "appOpen"},
}};

// Matches exactly: "Load" or an empty text gives nullopt, which ReadFormat reports as an unknown
// failure.
std::optional<AdFailure> ParseFailure(std::string_view text) {
    if (text == "none") return AdFailure::None;
    if (text == "load") return AdFailure::Load;
    if (text == "show") return AdFailure::Show;
    return std::nullopt;
}

// The inverse of ParseFailure, and the two must stay in step: ReadFormat uses this name as the
// default text and parses it straight back, so a name known only here would turn an absent field
// into an error.
const char* FailureName(AdFailure failure) {
    switch (failure) {
        case AdFailure::None: return "none";
        case AdFailure::Load: return "load";
        case AdFailure::Show: return "show";
    }
    return "none";
}

// A text that must be there and not empty; the value itself never goes into a message.
std::string RequiredText(JsonReader& reader, std::string_view key) {
    const nlohmann::json* value = reader.Raw(key);
    if (!value) {
        reader.Error(key, "missing");
    } else if (!value->is_string()) {
        reader.Error(key, "expected a text");
    } else if (value->get_ref<const std::string&>().empty()) {
        reader.Error(key, "must not be empty");
    } else {
        return value->get<std::string>();
    }
    // The empty text is only a filler after an error; Read then returns nullopt, so no caller sees
    // it.
    return {};
}

// `out` arrives holding the format's defaults, and each one is the fallback for its own field. An
// interstitial object with only "fillRate" keeps its 1.5 second load and 5 second countdown.
void ReadFormat(const nlohmann::json& object, const std::string& where, AdFormat format, AdFormatSettings& out,
                DataErrors& errors) {
    JsonReader reader(object, where, errors);
    if (!reader.IsObject()) return;
    out.fillRate = reader.Number("fillRate", out.fillRate, 0.0f, 1.0f);
    out.loadSeconds = reader.Number("loadSeconds", out.loadSeconds, 0.0f, 600.0f);
    const std::string failure = reader.Text("failure", FailureName(out.failure));
    if (auto parsed = ParseFailure(failure)) {
        out.failure = *parsed;
    } else {
        reader.Error("failure", fmt::format("unknown failure \"{}\" (none, load, show)", failure));
    }
    if (format == AdFormat::Banner) {
        if (reader.Has("countdownSeconds")) reader.Error("countdownSeconds", "a banner has no countdown");
        // The result is dropped: the call counts only for what the reader notes of it before
        // RejectUnknownFields runs.
        reader.Raw("countdownSeconds");
    } else {
        out.countdownSeconds = reader.Number("countdownSeconds", out.countdownSeconds, 0.5f, 120.0f);
    }
    // Read in double precision: the revenue goes to the records as written here.
    if (const nlohmann::json* revenue = reader.Raw("revenue")) {
        // The type test must come first, since get<double> throws on a text or an object. Both
        // ends of the range are accepted.
        if (!revenue->is_number() || revenue->get<double>() < 0 || revenue->get<double>() > 100) {
            reader.Error("revenue", fmt::format("expected an amount from 0 to 100, got {}", DescribeJson(*revenue)));
        } else {
            out.revenue = revenue->get<double>();
        }
    }
    reader.RejectUnknownFields();
}

std::optional<AdNetworkSettings> Read(const std::optional<nlohmann::json>& root, const std::string& label,
                                      DataErrors& errors) {
    if (!root) return std::nullopt;
    // The caller's list may already hold problems from elsewhere, so success is judged by growth:
    // with 2 entries before and 2 after, the settings are returned.
    const std::size_t before = errors.size();
    AdNetworkSettings settings;
    JsonReader reader(*root, label, errors);
    if (!reader.IsObject()) return std::nullopt;

    settings.sdkKey = RequiredText(reader, "sdkKey");
    if (const nlohmann::json* units = reader.Object("adUnits")) {
        JsonReader unitReader(*units, reader.PathOf("adUnits"), errors);
        settings.bannerAdUnitId = RequiredText(unitReader, "banner");
        settings.interstitialAdUnitId = RequiredText(unitReader, "interstitial");
        settings.rewardedAdUnitId = RequiredText(unitReader, "rewarded");
        settings.openAdUnitId = RequiredText(unitReader, "appOpen");
        unitReader.RejectUnknownFields();
    } else if (!reader.Has("adUnits")) {
        // "adUnits" is the one nested object that must be there; without "revenueSources" or
        // "formats" the defaults stand. Once "revenueSources" is given, though, both of its fields
        // are required.
        reader.Error("adUnits", "missing");
    }
    if (const nlohmann::json* sources = reader.Object("revenueSources")) {
        JsonReader sourceReader(*sources, reader.PathOf("revenueSources"), errors);
        settings.mediationRevenueSource = RequiredText(sourceReader, "mediation");
        settings.appOpenRevenueSource = RequiredText(sourceReader, "appOpen");
        sourceReader.RejectUnknownFields();
    }
    settings.appOpenCurrency = reader.Text("appOpenCurrency", settings.appOpenCurrency);
    if (settings.appOpenCurrency.size() != 3) {
        reader.Error("appOpenCurrency", fmt::format("\"{}\" is not a three-letter currency code", settings.appOpenCurrency));
    }
    settings.initSeconds = reader.Number("initSeconds", settings.initSeconds, 0.0f, 60.0f);
    settings.rewardedRetrySeconds = reader.Number("rewardedRetrySeconds", settings.rewardedRetrySeconds, 0.1f, 600.0f);
    const float seed = reader.Number("seed", static_cast<float>(settings.seed), 0.0f, 1e9f);
    if (seed != std::floor(seed)) reader.Error("seed", "must be a whole number");
    // A fraction still gets here, 2.5 becoming 2, but the error just added keeps such settings
    // from being returned.
    settings.seed = static_cast<unsigned>(seed);

    if (const nlohmann::json* formats = reader.Object("formats")) {
        JsonReader formatReader(*formats, reader.PathOf("formats"), errors);
        for (const FormatEntry& entry : kFormats) {
            if (const nlohmann::json* format = formatReader.Object(entry.field)) {
                ReadFormat(*format, formatReader.PathOf(entry.field), entry.format, settings.Of(entry.format), errors);
            }
        }
        formatReader.RejectUnknownFields();
    }
    reader.RejectUnknownFields();
    if (errors.size() != before) return std::nullopt;
    return settings;
}

}  // namespace

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded_video";
        case AdFormat::AppOpen: return "app_open";
    }
    // Reached only by a value outside the enumerators, as are the fallbacks after the other
    // switches.
    return "?";
}

const AdFormatSettings& AdNetworkSettings::Of(AdFormat format) const {
    switch (format) {
        case AdFormat::Banner: return banner;
        case AdFormat::Interstitial: return interstitial;
        case AdFormat::Rewarded: return rewarded;
        case AdFormat::AppOpen: return appOpen;
    }
    return banner;
}

AdFormatSettings& AdNetworkSettings::Of(AdFormat format) {
    // The cast to const picks the other overload; without it this would call itself forever.
    // Taking the const off again is legal because this object is not const here.
    return const_cast<AdFormatSettings&>(static_cast<const AdNetworkSettings&>(*this).Of(format));
}

std::optional<AdNetworkSettings> AdNetworkSettings::Load(const std::string& path, DataErrors& errors) {
    // Named as given: --ad-network may name any file.
    return Read(ReadJsonFile(path, path, errors), path, errors);
}

std::optional<AdNetworkSettings> AdNetworkSettings::Parse(std::string_view text, const std::string& label,
                                                          DataErrors& errors) {
    return Read(ParseJsonText(text, label, errors), label, errors);
}

int AdNetworkSettings::CheckFile(const std::string& path, std::ostream& out, DataErrors (*place)(DataErrors)) {
    DataErrors errors;
    if (Load(path, errors)) {
        out << path << ": ad network OK\n";
        return 0;
    }
    // `place` takes the whole list and gives back its replacement, so the lines and the count
    // below come from what it returns.
    if (place) errors = place(std::move(errors));
    for (const std::string& error : errors) out << error << '\n';
    out << path << ": " << errors.size() << " ad network problem" << (errors.size() == 1 ? "" : "s") << " found\n";
    return 1;
}

}  // namespace rg::platform
