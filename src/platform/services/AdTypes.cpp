/*
 * Formats each report struct's fields as labelled values on one line. Text goes in as it stands,
 * so an empty field leaves its label with nothing after it.
 */
#include "platform/services/AdTypes.h"

#include <fmt/format.h>

namespace rg::platform {

std::string AdInfo::Description() const {
    return fmt::format("adNetwork: {}, adUnit: {}, placement: {}, instanceName: {}", adNetwork, adUnit, placement,
                       instanceName);
}

std::string AdError::Description() const { return fmt::format("code: {}, message: {}", code, message); }

std::string AdPlacement::Description() const {
    return fmt::format("placement: {}, reward: {} x {}", name, rewardAmount, rewardName);
}

std::string ImpressionData::Description() const {
    // An impression without revenue prints "none", which keeps it apart from one that reported
    // zero.
    return fmt::format("adNetwork: {}, adUnit: {}, instanceName: {}, placement: {}, country: {}, revenue: {}, "
                       "precision: {}",
                       adNetwork, adUnit, instanceName, placement, country,
                       revenue ? fmt::format("{}", *revenue) : std::string("none"), precision);
}

}  // namespace rg::platform
