#pragma once
// The revival offer shown once per level when the train breaks. Declared with the operations the
// screen manager calls; their bodies come with the offer itself.

#include "platform/Component.h"

namespace rg {

class Revival : public platform::Component {
public:
    void Show() {}
};

}  // namespace rg
