#pragma once
// The level table: levels made of checkpoints, waves, turns and enemy groups. Level N is
// levels[N]; entry 0 is an empty placeholder so level numbers start at 1. The game only reads
// it; code that must change a group (its remaining count) works on a copy.

#include <string>
#include <string_view>
#include <vector>

namespace rg {

struct LevelCsvSkipped;

// The ranges a level's numbers must fall in; past them the designer surely mistyped (a ride of
// hours would stall the level, a group of a million spiders the machine).
inline constexpr int kMaxRideSeconds = 600;
inline constexpr int kMaxGroupCount = 500;
inline constexpr float kMaxRate = 100.0f;

// One enemy group of a turn, or a turn's boss. For a group, index is the enemy type (key of the
// enemy pool and of the spawn ranges); for a boss, an index into BossData::baseBoss.
struct Enemy {
    std::string name;
    int index = 0;
    int count = 0;
    float damageRate = 1.0f;
    float hpRate = 1.0f;

    Enemy() = default;
    Enemy(int index, int count, float damageRate, float hpRate)
        : index(index), count(count), damageRate(damageRate), hpRate(hpRate) {}
    // A copy is a working record: it takes the four numbers, not the editing label.
    Enemy(const Enemy& other)
        : index(other.index), count(other.count), damageRate(other.damageRate), hpRate(other.hpRate) {}
    Enemy(Enemy&&) noexcept = default;
    Enemy& operator=(const Enemy&) = default;
    Enemy& operator=(Enemy&&) noexcept = default;
};

struct Turn {
    std::string name;
    std::vector<Enemy> enemies;
    // Always present; boss.index 0 means the turn has no boss.
    Enemy boss;

    bool HasBoss() const { return boss.index != 0; }
};

struct Wave {
    std::string name;
    std::vector<Turn> turns;
};

struct CheckpointStation {
    std::string name;
    std::vector<Wave> waves;
    // Riding time in seconds before the train may stop at the gate.
    int moveToCheckpointDuration = 0;
};

struct Level {
    std::string name;
    std::vector<CheckpointStation> checkpointStations;
};

struct LevelData {
    std::vector<Level> levels;

    // Authoring step: rebuilds levels from the text of the level CSV ("LD"). On a malformed line
    // it throws LevelDataCsvError (LevelDataCsv.h) and levels keeps its previous content.
    // Lines with content that could not be used are listed in `skipped` when given.
    void ImportLevelDataCsv(std::string_view csvText, LevelCsvSkipped* skipped = nullptr);
    // Authoring step: relabels every level, checkpoint, wave, turn and group by position.
    void UpdateName();
};

}  // namespace rg
