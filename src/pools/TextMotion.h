#pragma once
// What the label pools share about a label's motion: a reused label drops the motion it had
// (tweens keep running on switched-off objects, and an old completion would switch the label
// off in its new use), and a motion ends by switching the label off.

#include "pools/WorldText.h"

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Scene.h"

#include "platform/tween/TweenHandle.h"

namespace rg {

// Kills the label's motions: sequences target the label, lone moves its transform.
inline void StopMotion(WorldText& label) {
    platform::TweenManager& manager = label.scene().tweens();
    manager.KillTarget(&label);
    manager.KillTarget(&label.transform());
}

inline platform::TweenCallback SwitchOff(WorldText& label) {
    return [ref = platform::Ref<WorldText>(label)] {
        if (WorldText* shown = ref.Get()) shown->gameObject().SetActive(false);
    };
}

}  // namespace rg
