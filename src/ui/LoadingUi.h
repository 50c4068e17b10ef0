#pragma once
// The loading screen that hides every reset of the scene. Declared with the operations the
// screen manager calls; their bodies come with the screen itself.

#include "platform/Component.h"

namespace rg {

class LoadingUi : public platform::Component {
public:
    void ShowLoadingFirstTime() {}
};

}  // namespace rg
