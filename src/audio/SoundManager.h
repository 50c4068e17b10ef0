#pragma once
// Music, sound effects and vibration. Declared with the operations the game state calls; no
// instance exists until the sound manager's own code registers one.

#include "platform/Component.h"

namespace rg {

class SoundManager : public platform::Component {
public:
    static SoundManager* Instance() { return nullptr; }

    void ChangeHomeToInGame() {}
};

}  // namespace rg
