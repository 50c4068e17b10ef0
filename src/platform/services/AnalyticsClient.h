#pragma once
// The analytics service: events by name with optional named text or number parameters, user
// properties, and a test mode in which the service marks what it receives as test traffic.
// Its start-up check answers on the main thread, from the scene's frame.

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rg::platform {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};

std::string_view DependencyStatusName(DependencyStatus status);

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, long long, double> value;
};

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;

    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) = 0;
    // An event without parameters passes an empty list.
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetTestMode(bool on) = 0;
};

}  // namespace rg::platform
