#pragma once
// The result screen of a won or lost level. Declared so the screen manager can hold it; its body
// comes with the screen itself.

#include "platform/Component.h"

namespace rg {

class WinPopup : public platform::Component {};

}  // namespace rg
