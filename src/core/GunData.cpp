/*
 * Converts gun names to and from their exact, case-sensitive text; unknown text gives no value.
 */
#include "core/GunData.h"

namespace rg {

std::string_view GunNameText(GunName name) {
    switch (name) {
        case GunName::AF1: return "AF1";
    }
    return "?";
}

std::optional<GunName> GunNameFromText(std::string_view text) {
    if (text == "AF1") return GunName::AF1;
    return std::nullopt;
}

}  // namespace rg
