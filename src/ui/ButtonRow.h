#pragma once
// Lays out the active children of its node side by side, centred, `spacing` canvas units apart,
// each keeping its own size. A dialog hides a button by switching it off and the rest close up.
// It arranges when enabled, every LateUpdate, and at once when a child carrying a ButtonRowItem
// is switched on or off, so a button is where it is drawn before the next touch is hit-tested.

#include "platform/Component.h"

namespace rg {

class ButtonRow : public platform::Component {
public:
    float spacing = 40;

    void Arrange();

    void OnEnable() override { Arrange(); }
    void LateUpdate() override { Arrange(); }
};

// On a child of a ButtonRow: tells the row when the child is shown or hidden.
class ButtonRowItem : public platform::Component {
public:
    void OnEnable() override { Rearrange(); }
    void OnDisable() override { Rearrange(); }

private:
    void Rearrange();
};

}  // namespace rg
