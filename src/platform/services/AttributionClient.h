#pragma once
// The attribution service, which the game tells what each ad impression earned.

#include <string>

namespace rg::platform {

struct AdRevenue {
    // The service's identifier of the SDK that served the ad (from configuration).
    std::string source;
    double revenue = 0;
    std::string currency = "USD";
    std::string adNetwork;
    std::string adUnit;
    std::string placement;
};

class AttributionClient {
public:
    virtual ~AttributionClient() = default;
    virtual void TrackAdRevenue(const AdRevenue& revenue) = 0;
};

}  // namespace rg::platform
