#pragma once
// The attribution service as a file: each ad-revenue record becomes one JSON line appended to
// attribution.jsonl in the data folder, flushed at once, so a person or a test can read what the
// game reported:
//   {"source": "house_mediation", "revenue": 0.006, "currency": "USD", "adNetwork": "HouseAds",
//    "adUnit": "interstitial", "placement": "NextStation", "time": "2026-12-23T10:15:02.250Z"}
// A file that cannot be written is reported once in the log; the game goes on.

#include "platform/services/AttributionClient.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <string>

namespace rg::platform {

class AttributionFile final : public AttributionClient {
public:
    static constexpr const char* kFileName = "attribution.jsonl";
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // `clock` stamps the records (tests give a fixed one); the system clock when empty.
    explicit AttributionFile(std::string dataDir, Clock clock = {});

    void TrackAdRevenue(const AdRevenue& revenue) override;

    const std::string& Path() const { return path_; }
    int Written() const { return written_; }

private:
    std::string path_;
    Clock clock_;
    std::ofstream out_;
    bool failed_ = false;
    int written_ = 0;
};

// "2026-12-23T10:15:02.250Z": UTC with milliseconds.
std::string IsoTimeUtc(std::chrono::system_clock::time_point time);

}  // namespace rg::platform
