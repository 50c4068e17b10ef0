#pragma once
// Runs a level from its start to its win: which level, checkpoint, wave and turn is played; the
// count of the turn's living enemies (through EnemyDeath); when a turn, a wave and a checkpoint
// are over; the departure from a station and each turn's spawning; the ride timer, the stop
// before the gate, the end-of-wave seed pull and the passage through the gate; and the won level.
//
// The implementation is split by concern: progression (LevelManager.cpp), spawning
// (LevelManagerSpawning.cpp) and the station side (LevelManagerStation.cpp).
//
// A saved level with no entry in the level table (after the last level was won) stays saved as
// it is; the level played is the table's last. A stop before the gate that the ride pause
// skipped runs as soon as the pause ends (once per checkpoint); a new level or leaving the level
// drops it.

#include "combat/BaseBoss.h"
#include "combat/BaseEnemy.h"
#include "core/BossData.h"
#include "core/EventListener.h"
#include "core/LevelData.h"
#include "core/Singleton.h"
#include "level/Station.h"
#include "level/StationPoint.h"

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/tween/TweenHandle.h"

#include <cstddef>
#include <string>
#include <vector>

namespace rg {

class LevelManager : public Singleton<LevelManager> {
public:
    // Speed of the station leaving after the departure, world units per second.
    static constexpr float kStationLeaveSpeed = 7.0f;
    // Longest random gap between two enemies of a turn.
    static constexpr float kMaxSpawnGap = 0.3f;
    // Waits of the seed pull and of the gate passage.
    static constexpr float kPullSeedsDelay = 0.1f;
    static constexpr float kOpenLeftGateDelay = 0.5f;
    static constexpr float kNextCheckpointDelay = 0.34f;
    // The boss comes in at the sixth spawn point.
    static constexpr int kBossSpawnPoint = 5;
    // Listeners of one event the bus makes room for when a level sets up (pooled enemies listen).
    static constexpr std::size_t kListenersAhead = 64;
    static constexpr float kBossStrikeHeight = 1.0f;  // over the train's origin

    // Designer data (set by the scene assembly).
    BossData bossData;
    LevelData levelData;
    int maxLevelPossible = 10;
    float delayToStartCheckpoint = 2.0f;
    float delaySpawnEnemyNextWave = 3.0f;
    platform::Ref<platform::GameObject> warning;
    float delayWarning = 2.0f;
    platform::Ref<StationPoint> stationPoint;
    platform::Ref<Station> station;
    float startToBeforeBarrierTime = 2.0f;

    // State.
    int currentLevel = 0;
    Level currentData;
    int checkpointIndex = 0;
    int waveIndex = 0;
    int turnIndex = 0;
    EventListener _OnEnemyDeath;
    platform::Ref<BaseBoss> currentBoss;
    bool isHasBossInTurn = false;
    bool isHasBossInCheckpoint = false;
    platform::Ref<BaseEnemy> curEnemy;
    bool isAutoControlGun = false;
    std::vector<Enemy> enemies;
    int enemySpawnedCount = 0;
    bool isTrainMovedToBeforeGate = false;
    bool isEnoughTimeToStopTrain = false;
    bool isExecuteStopBeforeGate = false;
    // The ride pause skipped the stop before the gate; it runs when the pause ends.
    bool isStopBeforeGatePending = false;

    // Progression.
    int CurrentLevel() const { return currentLevel; }
    // Stores the level and saves it.
    void SetCurrentLevel(int value);
    bool LastTurn() const;
    bool LastWave() const;
    bool LastCheckpoint() const;
    bool LastAfterAll() const { return LastCheckpoint() && LastWave() && LastTurn(); }
    bool CheckpointHasBoss() const;

    void SetupNewLevel();
    void StartLevel();
    void NextTurn();
    void NextWave();
    void DelayNextWaveOrCheckpoint();
    void NextCheckPoint();
    void Win();
    void BossDeath();
    void Revival();
    void DestroyBoss();
    // Builds, switched off, the bosses of the current level's boss turns (one per turn), and
    // drops those left over from before.
    void BuildBossesAhead();
    void DropBossesAhead();
    void ChangeToHome();
    void SetAutoShootEnemy();

    // Spawning.
    void StartMoveAndSpawnEnemy(bool isStartLevel);
    // Starts the current turn's spawning sequence after `delay` seconds.
    void SpawnEnemy(float delay);
    void SpawnBoss(int bossIndex);
    // "_CP_1_2_3" for checkpoint 0, wave 1, turn 2.
    std::string TurnSuffix() const;

    // Station side.
    void DelayToBeforeBarrierCheckPointOrStation();
    void StopBeforeGate();
    void PauseTrainMoveToCheckPoint();
    void ContinueTrainMoveToCheckPoint();
    // Pulls the seeds once the train stands before the gate and no boss is in the turn.
    void DelayToPullAllExpSeedEndWave();
    void PullAllExpSeedEndWave();
    void OpenLeftGateThenMoveToCenterStation();

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void OnEnemyDeath();
    void ListenEnemyDeath();
    // The in-memory level when the table has no entry for it: the table's last.
    void ClampLevelToTable();
    bool HasLevelEntry(int level) const;
    // Null (with an error line naming `operation`) when the indices leave the table.
    const CheckpointStation* CurrentCheckpoint(const char* operation) const;
    const Turn* CurrentTurn(const char* operation) const;
    int CheckpointCount() const { return static_cast<int>(currentData.checkpointStations.size()); }
    void SetupProgressBar(int checkpointCount);
    // Room for the level's largest turn (its groups in the working list) and wave (below).
    void ReserveForLevel();
    // Seeds made ahead, and room in the missed list, for the most seeds a wave of the level drops.
    void ReserveSeedsForWaves();
    void StopTimedSequences();
    void AfterRightGateOpened(bool isStartLevel);
    void ShowTutorial();
    void OnRideTimerEnded();
    void OnArrivedBeforeGate();
    void OnLeftGateOpened();
    void OnArrivedAtCenter();
    // The stop skipped by the ride pause; waits for the pause to end.
    void DeferStopBeforeGate();

    platform::Routine TurnEnd();
    platform::Routine SpawnTurn(float delay);
    platform::Routine WaitThenPull();
    platform::Routine PullSeedsAfter(float seconds);
    platform::Routine OpenLeftGateAfter(float seconds);
    platform::Routine NextCheckPointAfter(float seconds);
    platform::Routine StopBeforeGateWhenRideResumes();

    platform::Sequence rideTimer_;
    bool started_ = false;
    // Bosses built ahead by template index, in the order of their turns.
    std::vector<std::pair<int, platform::Ref<BaseBoss>>> bossesAhead_;
};

}  // namespace rg
