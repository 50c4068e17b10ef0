#pragma once
// The egg a boss drops; it lies on the ground until a wave's end collects it. Its flight to the
// counter comes with the egg's own code.

#include "platform/Component.h"

namespace rg {

class Egg : public platform::Component {};

}  // namespace rg
