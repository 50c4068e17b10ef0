#pragma once
// The result screen of a won or lost level. Declared with what the screen manager and the train
// use; its body comes with the screen itself.

#include "platform/Component.h"

namespace rg {

class WinPopup : public platform::Component {
public:
    void Show(bool /*isWin*/) {}
};

}  // namespace rg
