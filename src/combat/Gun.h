#pragma once
// The train's concrete gun: every behaviour is BaseGun's.

#include "combat/BaseGun.h"

namespace rg {

class Gun final : public BaseGun {};

}  // namespace rg
