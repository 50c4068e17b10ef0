#pragma once
// A small crossed-out speaker in the top left corner while the M key has the game muted, so a
// silent game says why; it goes with the unmute. It follows the audio system's master mute each
// frame and never takes a touch. (The saved sound switches are not its business.)
//
//   MuteMark& mark = BuildMuteMark(scene, canvas);   // after the screens, before the dialog

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace rg {

class MuteMark : public platform::Component {
public:
    // The picture, shown while muted; a child, so this component keeps running while it is hidden.
    platform::Ref<platform::GameObject> mark;

    void Update() override;
};

MuteMark& BuildMuteMark(platform::Scene& scene, platform::Transform& canvas);

}  // namespace rg
