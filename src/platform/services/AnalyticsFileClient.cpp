/*
 * Turns analytics events into JSON lines appended to one file. LogEvent opens the file when first
 * needed, has FormatLine build the text, then writes and flushes it; the start-up check goes
 * through the same Open and answers through the queue. Open and write failures share one warning
 * flag, so just the first is logged, and an event that finds no open file is dropped. User
 * properties stay in memory and are not written to the lines.
 */
#include "platform/services/AnalyticsFileClient.h"

#include "platform/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>

namespace rg::platform {

namespace {

// Texts that are not valid UTF-8 are written with replacement characters rather than dropped.
std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string ParameterValue(const AnalyticsParameter& parameter) {
    // One overload per alternative of the variant: text comes out quoted and escaped, numbers
    // bare, so 3 and "3" stay distinct for whoever reads the file.
    struct Visitor {
        std::string operator()(const std::string& v) const { return Quoted(v); }
        std::string operator()(long long v) const { return std::to_string(v); }
        // A value JSON cannot hold (NaN, infinity) is written as null.
        std::string operator()(double v) const { return nlohmann::json(v).dump(); }
    };
    return std::visit(Visitor{}, parameter.value);
}

}  // namespace

AnalyticsFileClient::AnalyticsFileClient(MainThreadQueue& queue, std::string path, WallClock clock)
    : queue_(queue), path_(std::move(path)), clock_(std::move(clock)) {}

std::string AnalyticsFileClient::IsoTime(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(time.time_since_epoch()).count();
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    int millis = static_cast<int>(ms % 1000);
    // Division truncates towards zero, so times before 1970 need a borrow: -1 ms splits into 0 s
    // and -1 ms, which becomes -1 s and 999 ms, or 23:59:59.999.
    if (millis < 0) {
        millis += 1000;
        seconds -= 1;
    }
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}

std::string AnalyticsFileClient::FormatLine(const std::string& name, const std::vector<AnalyticsParameter>& parameters,
                                            std::chrono::system_clock::time_point time, bool testMode) {
    // The pieces are joined by hand because a plain nlohmann object would sort the parameters by
    // name and merge repeated names.
    std::string line = "{\"event\": " + Quoted(name) + ", \"params\": {";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0) line += ", ";
        line += Quoted(parameters[i].name) + ": " + ParameterValue(parameters[i]);
    }
    line += "}, \"time\": " + Quoted(IsoTime(time));
    if (testMode) line += ", \"test\": true";
    line += "}";
    return line;
}

bool AnalyticsFileClient::Open() {
    if (file_) return true;
    file_.reset(std::fopen(path_.c_str(), "a"));
    // file_ stays null after a failure, so the next call tries to open again; warned_ silences
    // only the log.
    if (!file_ && !warned_) {
        warned_ = true;
        Log::Warningf("Analytics: cannot append to '{}': {}", path_, std::strerror(errno));
    }
    return file_ != nullptr;
}

void AnalyticsFileClient::CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) {
    const DependencyStatus status = Open() ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
    // The closure holds the status by value and nothing of this client, so it can run after the
    // client is gone.
    queue_.Post([onDone = std::move(onDone), status] {
        if (onDone) onDone(status);
    });
}

void AnalyticsFileClient::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    if (!Open()) return;
    const std::string line = FormatLine(name, parameters, clock_ ? clock_() : std::chrono::system_clock::now(),
                                        testMode_) + "\n";
    const bool written = std::fwrite(line.data(), 1, line.size(), file_.get()) == line.size();
    // A short write skips the flush. The file stays open either way, and the next event tries
    // again.
    if ((!written || std::fflush(file_.get()) != 0) && !warned_) {
        warned_ = true;
        Log::Warningf("Analytics: writing '{}' failed: {}", path_, std::strerror(errno));
    }
}

void AnalyticsFileClient::SetUserProperty(const std::string& name, const std::string& value) {
    userProperties_[name] = value;
}

}  // namespace rg::platform
