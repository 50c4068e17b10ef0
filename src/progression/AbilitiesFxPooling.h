#pragma once
// The pools of the abilities' visual effects, one per effect type. Declared so the scene's pool
// holder can refer to it; its pools come with the ability system.

#include "platform/Component.h"

namespace rg {

class AbilitiesFxPooling : public platform::Component {};

}  // namespace rg
