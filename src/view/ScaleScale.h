#pragma once
// Grows a world object's local scale by ScaleCamera's Scale on all three axes when it starts,
// for art that must fill screens wider than the reference.

#include "platform/Component.h"

namespace rg {

class ScaleScale final : public platform::Component {
public:
    void Start() override;
};

}  // namespace rg
