#pragma once
// Runs a level: its checkpoints, waves and turns. Declared with the members the game state and
// the screens use; their bodies come with the level flow itself.

#include "core/Singleton.h"

namespace rg {

class LevelManager : public Singleton<LevelManager> {
public:
    // The train stands before a gate.
    bool isTrainMovedToBeforeGate = false;
    // The level being played, 1-based.
    int currentLevel = 0;

    int CurrentLevel() const { return currentLevel; }

    void DelayNextWaveOrCheckpoint() {}
    void Revival() {}
};

}  // namespace rg
