#pragma once
// Sends the analytics events that follow each level. Declared with the operations the game calls;
// their bodies come with the analytics themselves. Until then a pushed event only leaves the
// trace line "Analytics event <name>".

#include "core/Singleton.h"
#include "services/AnalyticsEventID.h"

#include "platform/Log.h"

#include <string>

namespace rg {

class AnalyticsService : public Singleton<AnalyticsService> {
public:
    void PushEventVersionAndLevel(AnalyticsEventID /*id*/, const std::string& /*suffix*/) {}
    // Sends `name` once the service is ready.
    void PushEventAsync(const std::string& name) { platform::Log::Trace("Analytics event " + name); }
    void PushEvent(const std::string& name) { platform::Log::Trace("Analytics event " + name); }
    // The id's name + the version digits + `suffix`; the version digits come with the analytics.
    void PushEventWithVersion(AnalyticsEventID id, const std::string& suffix) {
        PushEventWithVersionString(AnalyticsEventName(id), suffix);
    }
    void PushEventWithVersionString(const std::string& name, const std::string& suffix) {
        platform::Log::Trace("Analytics event " + name + suffix);
    }
};

}  // namespace rg
