/*
 * Appends one JSON line per ad-revenue record to a file that is opened at the first record, not at
 * construction. The first failure to open or write sets a flag that ends recording for the life of
 * the object. The written count therefore covers only records after whose flush the stream was
 * still good.
 */
#include "platform/services/AttributionFile.h"

#include "platform/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <ctime>

namespace rg::platform {

std::string IsoTimeUtc(std::chrono::system_clock::time_point time) {
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    long long seconds = millis / 1000;
    long long rest = millis % 1000;
    // Keeps the milliseconds in 0 to 999 for times before 1970: -250 ms gives 0 s and -250,
    // corrected to -1 s and 750.
    if (rest < 0) {
        rest += 1000;
        --seconds;
    }
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, rest);
}

AttributionFile::AttributionFile(std::string dataDir, Clock clock)
    : path_(std::move(dataDir) + "/" + kFileName), clock_(std::move(clock)) {}

void AttributionFile::TrackAdRevenue(const AdRevenue& revenue) {
    if (failed_) return;
    if (!out_.is_open()) {
        out_.open(path_, std::ios::app | std::ios::binary);
        if (!out_) {
            failed_ = true;
            Log::Errorf("Attribution: cannot write '{}'; ad revenue is not recorded", path_);
            return;
        }
    }
    // The ordered variant keeps the keys in the order they are assigned; plain json would sort
    // them alphabetically.
    nlohmann::ordered_json line;
    line["source"] = revenue.source;
    line["revenue"] = revenue.revenue;
    line["currency"] = revenue.currency;
    line["adNetwork"] = revenue.adNetwork;
    line["adUnit"] = revenue.adUnit;
    line["placement"] = revenue.placement;
    line["time"] = IsoTimeUtc(clock_ ? clock_() : std::chrono::system_clock::now());
    out_ << line.dump() << '\n';
    out_.flush();
    if (!out_) {
        failed_ = true;
        Log::Errorf("Attribution: writing '{}' failed; ad revenue is no longer recorded", path_);
        return;
    }
    ++written_;
}

}  // namespace rg::platform
