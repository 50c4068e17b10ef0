/*
 * Labels the whole level tree by walking it from levels down to enemy groups and naming each entry
 * after its position in its list. The CSV import leaves names empty, and reordering makes them
 * stale, so this has to run after either.
 */
#include "core/LevelData.h"

#include <string>

#include <fmt/format.h>

namespace rg {

void LevelData::UpdateName() {
    for (size_t i = 0; i < levels.size(); ++i) {
        Level& level = levels[i];
        // Levels count from 0 because the index is the level number; the lists below count from 1.
        level.name = fmt::format(" {}", i);
        for (size_t c = 0; c < level.checkpointStations.size(); ++c) {
            CheckpointStation& checkpoint = level.checkpointStations[c];
            checkpoint.name = "Checkpoint " + std::to_string(c + 1);
            for (size_t w = 0; w < checkpoint.waves.size(); ++w) {
                Wave& wave = checkpoint.waves[w];
                wave.name = "Wave " + std::to_string(w + 1);
                for (size_t t = 0; t < wave.turns.size(); ++t) {
                    Turn& turn = wave.turns[t];
                    turn.name = "Turn " + std::to_string(t + 1);
                    // Bosses keep their labels.
                    for (size_t e = 0; e < turn.enemies.size(); ++e) {
                        turn.enemies[e].name = "Enemy " + std::to_string(e + 1);
                    }
                }
            }
        }
    }
}

}  // namespace rg
