#include "app/ScreenshotSchedule.h"

#include <fmt/format.h>

namespace rg::app {

ScreenshotSchedule::ScreenshotSchedule(std::string file, std::vector<double> times)
    : file_(std::move(file)), times_(std::move(times)) {}

std::vector<std::string> ScreenshotSchedule::Due(double clock) {
    std::vector<std::string> out;
    // The loop's clock adds up frame times, so allow for its rounding.
    while (next_ < times_.size() && clock + 1e-9 >= times_[next_]) {
        ++next_;
        out.push_back(times_.size() == 1 ? file_ : NumberedPath(file_, static_cast<int>(next_)));
    }
    return out;
}

std::string ScreenshotSchedule::NumberedPath(const std::string& file, int number) {
    const auto slash = file.find_last_of('/');
    const auto nameStart = slash == std::string::npos ? 0 : slash + 1;
    auto dot = file.find_last_of('.');
    // A leading dot names a hidden file, not an extension.
    if (dot == std::string::npos || dot <= nameStart) dot = file.size();
    return fmt::format("{}-{}{}", file.substr(0, dot), number, file.substr(dot));
}

}  // namespace rg::app
