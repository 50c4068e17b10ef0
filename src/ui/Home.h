#pragma once
// The home screen with the play, shop and settings buttons. Declared so the screen manager can
// hold it; its body comes with the screen itself.

#include "platform/Component.h"

namespace rg {

class Home : public platform::Component {};

}  // namespace rg
