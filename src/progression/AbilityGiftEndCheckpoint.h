#pragma once
// The gift screen offering two abilities at a checkpoint. Declared so the screen manager can
// hold it; its body comes with the screen itself.

#include "platform/Component.h"

namespace rg {

class AbilityGiftEndCheckpoint : public platform::Component {};

}  // namespace rg
