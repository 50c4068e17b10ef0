#pragma once
// What the ad SDKs report about an ad, an error, a placement and an impression. Each knows how
// to describe itself in one line, for the trace line every ad callback writes first.

#include <optional>
#include <string>

namespace rg::platform {

struct AdInfo {
    std::string adNetwork;
    std::string adUnit;  // banner, interstitial, rewarded_video, ...
    std::string placement;
    std::string instanceName;
    std::string Description() const;
};

struct AdError {
    int code = 0;
    std::string message;
    std::string Description() const;
};

// Where a rewarded video was shown and what it grants.
struct AdPlacement {
    std::string name;
    std::string rewardName;
    int rewardAmount = 0;
    std::string Description() const;
};

// One paid impression, as the mediation SDK reports it for revenue tracking.
struct ImpressionData {
    std::string adNetwork;
    std::string adUnit;
    std::string instanceName;
    std::string placement;
    std::string country;
    std::string precision;
    std::optional<double> revenue;  // US dollars
    std::string Description() const;
};

}  // namespace rg::platform
