#pragma once
// The guns' balance values, selected by the saved "CurrentGunIndex". The gun keeps the asset
// record and works on a copy (copying takes every field).

#include <optional>
#include <string_view>
#include <vector>

namespace rg {

enum class GunName { AF1 = 0 };

std::string_view GunNameText(GunName name);
std::optional<GunName> GunNameFromText(std::string_view text);

struct GunInfo {
    GunName gunName = GunName::AF1;
    int damage = 0;              // damage of one bullet
    float shootDuration = 0.0f;  // seconds between shots
    float critPercent = 0.0f;
    float damageCritPercent = 0.0f;
};

struct GunData {
    std::vector<GunInfo> guns;
};

}  // namespace rg
