/*
 * Scales each step by the frame time, so `speed` stays in units per second.
 */
#include "view/AutoScroll.h"

#include "platform/Time.h"
#include "platform/Transform.h"

namespace rg {

void AutoScroll::Update() {
    platform::Transform& t = transform();
    t.SetPosition(t.Position() - t.Right() * (speed * time().DeltaTime()));
}

}  // namespace rg
