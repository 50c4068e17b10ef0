#pragma once
// Runs a level: its checkpoints, waves and turns. Declared with the members the game state uses;
// their bodies come with the level flow itself.

#include "core/Singleton.h"

namespace rg {

class LevelManager : public Singleton<LevelManager> {
public:
    // The train stands before a gate.
    bool isTrainMovedToBeforeGate = false;

    void DelayNextWaveOrCheckpoint() {}
    void Revival() {}
};

}  // namespace rg
