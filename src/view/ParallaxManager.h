#pragma once
// Scrolls the background layers while the train rides. Declared with the operations the game
// state calls; their bodies come with the background itself.

#include "core/Singleton.h"

namespace rg {

class ParallaxManager : public Singleton<ParallaxManager> {
public:
    void StartMove() {}
    void StopMove() {}
};

}  // namespace rg
