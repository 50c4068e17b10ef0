/*
 * Runs a level from its set-up to the win, stepping through the checkpoints, waves and turns of
 * currentData by three indices. Enemy deaths count enemySpawnedCount down; at zero TurnEnd waits
 * for the turn's boss, and NextTurn then spawns the next turn or hands over to NextWave. A
 * finished wave leads to a delayed spawn or to the gate, and NextCheckPoint goes on to the gift
 * screen or to Win. StartLevel must have filled currentData before the indices mean anything.
 * Routines and tweens carry the flow between steps, so leaving a level has to stop them before the
 * counters are reset.
 */
#include "level/LevelManager.h"

#include "combat/BaseBoss.h"
#include "combat/CharacterController.h"
#include "core/EventDispatcher.h"
#include "core/EventDispatcherExtension.h"
#include "core/GameManager.h"
#include "core/GamePrefs.h"
#include "core/SaveKeyName.h"
#include "core/TweenID.h"
#include "level/EnemySpawner.h"
#include "pools/EnemyPooling.h"
#include "pools/ObjectPooling.h"
#include "pools/ReservingPool.h"
#include "services/AnalyticsService.h"
#include "train/TrainController.h"
#include "ui/Tutorial.h"
#include "ui/UiManager.h"

#include "platform/Log.h"
#include "platform/assets/Resources.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>

namespace rg {

using platform::Log;

// The saved level is read and written back before the clamp, which changes only currentLevel. A
// saved level beyond the table therefore stays in the store and counts again once the table has
// grown.
void LevelManager::Start() {
    SetCurrentLevel(GamePrefs::GetInt(SaveKeyName::CurrentLevel, 1));
    ClampLevelToTable();
    // Until this is set OnEnable does not listen, so enabling the object before its start does not
    // register the handler a second time.
    started_ = true;
    ListenEnemyDeath();
    if (HasLevelEntry(currentLevel)) {
        SetupProgressBar(static_cast<int>(levelData.levels[static_cast<std::size_t>(currentLevel)]
                                              .checkpointStations.size()));
    }
}

void LevelManager::ListenEnemyDeath() {
    _OnEnemyDeath.Register(EventID::EnemyDeath, [this] { OnEnemyDeath(); });
}

// The first registration is at start; a re-enabled controller listens again.
void LevelManager::OnEnable() {
    if (started_) ListenEnemyDeath();
}

// The handler captures this, so it must not stay registered while the manager is disabled;
// OnEnable puts it back.
void LevelManager::OnDisable() { _OnEnemyDeath.Remove(); }

void LevelManager::SetCurrentLevel(int value) {
    currentLevel = value;
    GamePrefs::SetInt(SaveKeyName::CurrentLevel, currentLevel);
}

bool LevelManager::HasLevelEntry(int level) const {
    // Entry 0 is the table's placeholder.
    return level >= 1 && level < static_cast<int>(levelData.levels.size());
}

// With 11 entries the last level is 10: level 12 becomes 10 and level 0 becomes 1. If the table
// has no level at all, currentLevel stays as it is, so callers still have to ask HasLevelEntry.
void LevelManager::ClampLevelToTable() {
    if (HasLevelEntry(currentLevel)) return;
    const int last = static_cast<int>(levelData.levels.size()) - 1;
    if (last < 1) {
        Log::Errorf("LevelManager: the level table has no level to play (level {} asked for)",
                    currentLevel);
        return;
    }
    const int played = currentLevel < 1 ? 1 : last;
    Log::Warningf("LevelManager: level {} has no entry in the level table ({} levels); playing level {}",
                  currentLevel, last, played);
    currentLevel = played;
}

bool LevelManager::LastTurn() const {
    const auto& checkpoints = currentData.checkpointStations;
    // An index outside the data counts as the last turn, so the flow moves on instead of reading
    // past the list. LastWave follows the same rule.
    if (checkpointIndex < 0 || checkpointIndex >= static_cast<int>(checkpoints.size())) return true;
    const auto& waves = checkpoints[static_cast<std::size_t>(checkpointIndex)].waves;
    if (waveIndex < 0 || waveIndex >= static_cast<int>(waves.size())) return true;
    // The size becomes an int before 1 is taken off: a wave without turns gives -1, and turn 0 is
    // then the last. Unsigned arithmetic would wrap to a huge number.
    return turnIndex >= static_cast<int>(waves[static_cast<std::size_t>(waveIndex)].turns.size()) - 1;
}

bool LevelManager::LastWave() const {
    const auto& checkpoints = currentData.checkpointStations;
    if (checkpointIndex < 0 || checkpointIndex >= static_cast<int>(checkpoints.size())) return true;
    return waveIndex >=
           static_cast<int>(checkpoints[static_cast<std::size_t>(checkpointIndex)].waves.size()) - 1;
}

bool LevelManager::LastCheckpoint() const { return checkpointIndex >= CheckpointCount() - 1; }

// Looks through all waves of the checkpoint, including those already played, so the answer does
// not change as the fight goes on.
bool LevelManager::CheckpointHasBoss() const {
    const auto& checkpoints = currentData.checkpointStations;
    if (checkpointIndex < 0 || checkpointIndex >= static_cast<int>(checkpoints.size())) return false;
    for (const Wave& wave : checkpoints[static_cast<std::size_t>(checkpointIndex)].waves) {
        for (const Turn& turn : wave.turns) {
            if (turn.HasBoss()) return true;
        }
    }
    return false;
}

// Logs under the caller's operation name and returns null when the index is out of range, so
// callers must test the result. The pointer leads into currentData and does not outlive the next
// StartLevel.
const CheckpointStation* LevelManager::CurrentCheckpoint(const char* operation) const {
    if (checkpointIndex < 0 || checkpointIndex >= CheckpointCount()) {
        Log::Errorf("LevelManager.{}: level {} has no checkpoint {} ({} checkpoints)", operation,
                    currentLevel, checkpointIndex, CheckpointCount());
        return nullptr;
    }
    return &currentData.checkpointStations[static_cast<std::size_t>(checkpointIndex)];
}

// Checks from the outside in, checkpoint, wave, then turn, so each index is tested against the
// list it really selects from and the log names the first one that fails.
const Turn* LevelManager::CurrentTurn(const char* operation) const {
    const CheckpointStation* checkpoint = CurrentCheckpoint(operation);
    if (!checkpoint) return nullptr;
    if (waveIndex < 0 || waveIndex >= static_cast<int>(checkpoint->waves.size())) {
        Log::Errorf("LevelManager.{}: level {} checkpoint {} has no wave {} ({} waves)", operation,
                    currentLevel, checkpointIndex, waveIndex, checkpoint->waves.size());
        return nullptr;
    }
    const Wave& wave = checkpoint->waves[static_cast<std::size_t>(waveIndex)];
    if (turnIndex < 0 || turnIndex >= static_cast<int>(wave.turns.size())) {
        Log::Errorf("LevelManager.{}: level {} checkpoint {} wave {} has no turn {} ({} turns)",
                    operation, currentLevel, checkpointIndex, waveIndex, turnIndex, wave.turns.size());
        return nullptr;
    }
    return &wave.turns[static_cast<std::size_t>(turnIndex)];
}

void LevelManager::SetupProgressBar(int checkpointCount) {
    InGamePopup* hud = UiManager::Instance().inGamePopup.Get();
    if (TrainProcessUi* bar = hud ? hud->trainProcessUi.Get() : nullptr) bar->Setup(checkpointCount);
}

void LevelManager::StopTimedSequences() {
    // Ends a TurnEnd that is still waiting for a boss; left running, it would advance the turn of
    // the next level.
    StopAllRoutines();
    isStopBeforeGatePending = false;
    // What is still under way belongs to the level being left: the flights into the train would
    // start a seed pull or a choice on the next screen, the gift screen a departure.
    if (Egg* egg = GameManager::Instance().egg.Get()) egg->CancelCollection();
    scene().tweens().Kill(TweenID::ExpMoveToTrain);
    if (AbilityGiftEndCheckpoint* gifts = UiManager::Instance().abilityGiftEndCheckpoint.Get()) gifts->Cancel();
}

void LevelManager::SetupNewLevel() {
    StopTimedSequences();
    // A replay comes here straight from the lost level, whose enemies the lose screen put back
    // in their pool: the new level has none out until its first turn counts them.
    enemySpawnedCount = 0;
    UiManager::Instance().SetLevelText();
    if (Station* building = station.Get()) {
        building->SetupStationOrCheckpoint({0, building->transform().Position().y, 0}, false);
        if (StationPoint* points = stationPoint.Get()) {
            // Comes after the set-up call, so the station point decides where the station finally
            // stands.
            building->transform().SetPosition(points->transform().Position());
        } else {
            Log::Error("LevelManager.SetupNewLevel: stationPoint is not set; the station stays where it was set up");
        }
        building->gameObject().SetActive(true);
    } else {
        Log::Error("LevelManager.SetupNewLevel: station is not set");
    }
    isTrainMovedToBeforeGate = false;
    GameManager::Instance().StartGame();
    // Clears the bosses built ahead as well as the current one; StartLevel builds a new set for
    // the level it plays.
    DestroyBoss();
    // Behind the loading screen: the fight then takes its objects from what is ready.
    ReservingPool::ReserveAll(scene());
    scene().PrepareAllAhead();
    if (EventDispatcher* bus = EventDispatcher::Instance()) bus->Reserve(kListenersAhead);
}

// Clamps again because currentLevel may have changed since Start. If no level can be played it
// returns before touching currentData or the indices.
void LevelManager::StartLevel() {
    ClampLevelToTable();
    if (!HasLevelEntry(currentLevel)) {
        Log::Errorf("LevelManager.StartLevel: level {} cannot be played: the level table has {} entries",
                    currentLevel, levelData.levels.size());
        return;
    }
    // A copy, taken before the calls below: the bosses built ahead, the reserved room and the
    // progress bar are all worked out from currentData.
    currentData = levelData.levels[static_cast<std::size_t>(currentLevel)];
    BuildBossesAhead();
    ReserveForLevel();
    waveIndex = 0;
    turnIndex = 0;
    checkpointIndex = 0;
    SetupProgressBar(CheckpointCount());
    // The tutorial needs both level 1 and an unset TutorialShowed. A replay of level 1 after it
    // was shown opens the ability choice like any other level.
    if (currentLevel != 1 || GamePrefs::GetInt(SaveKeyName::TutorialShowed, 0) != 0) {
        UiManager::Instance().ShowSelectAbilityPopup(true, 0);
    } else {
        ShowTutorial();
    }
    AnalyticsService::Instance().PushEventVersionAndLevel(AnalyticsEventID::LEVEL_PLAY_, "");
}

void LevelManager::ShowTutorial() {
    UiManager& ui = UiManager::Instance();
    platform::FloatingJoystick* joystick = ui.joystick.Get();
    InGamePopup* hud = ui.inGamePopup.Get();
    // Done before the tutorial is created, so that the new copy lands behind the joystick and the
    // index read at the end is the joystick's own.
    if (joystick) joystick->transform().SetAsLastSibling();
    platform::Resources* resources = platform::Resources::Of(scene());
    platform::Prefab<Tutorial> tutorial;
    if (resources) {
        tutorial = resources->Load<Tutorial>("Tutorial");
    } else {
        Log::Error("LevelManager.StartLevel: the scene has no resources to load 'Tutorial' from");
    }
    if (!tutorial) {
        // Without the guided steps the first play sets off as the tutorial's end would.
        StartMoveAndSpawnEnemy(true);
        return;
    }
    Tutorial& made = scene().Instantiate(tutorial, hud ? &hud->transform() : nullptr);
    // Just before the joystick, so whatever the screen draws over its own elements (the boss
    // warning) stays under the dim; the copy was added last, so the joystick's index is the slot.
    if (joystick) made.transform().SetSiblingIndex(joystick->transform().GetSiblingIndex());
}

// With three enemies out the count goes 2, 1, 0, and the third death starts TurnEnd. The routine
// does the waiting because a boss may outlive the enemies of its turn.
void LevelManager::OnEnemyDeath() {
    enemySpawnedCount -= 1;
    if (enemySpawnedCount <= 0) StartRoutine(TurnEnd());
}

platform::Routine LevelManager::TurnEnd() {
    // BossDeath lowers this flag, so the turn ends after both the last enemy and the boss,
    // whichever falls first. Without a boss the condition already holds.
    co_await platform::WaitUntil([this] { return !isHasBossInTurn; });
    // Posted before NextTurn, so the order to stop cannot arrive after the next turn has begun to
    // spawn.
    EventDispatcherExtension::PostEvent(EventID::StopShoot);
    NextTurn();
}

// In a wave of three turns turnIndex goes 0, 1, 2; the call made at 2 leaves it there and passes
// on to NextWave.
void LevelManager::NextTurn() {
    if (LastTurn()) {
        NextWave();
        return;
    }
    turnIndex += 1;
    Log::Info("Next Turn");
    SpawnEnemy(0);
}

// Only chooses how the seeds are pulled in. waveIndex is not raised here but in the delayed call
// of DelayNextWaveOrCheckpoint.
void LevelManager::NextWave() {
    Log::Info("Next wave");
    if (LastWave()) {
        Log::Info("DelayToPullAllExpSeedEndWave last wave but not lat checkpoint");
        DelayToPullAllExpSeedEndWave();
    } else {
        Log::Info("DelayToPullAllExpSeedEndWave");
        PullAllExpSeedEndWave();
    }
}

void LevelManager::DelayNextWaveOrCheckpoint() {
    if (LastWave()) {
        Log::Info("Open left gate then move to cento");
        OpenLeftGateThenMoveToCenterStation();
        return;
    }
    Log::Info("delay next wave");
    // The delayed call may come due after the manager is destroyed; the Ref then reads null and
    // the call does nothing, where a plain this would dangle.
    platform::Ref<LevelManager> self(this);
    scene()
        .tweens()
        .DelayedCall(delaySpawnEnemyNextWave,
                     [self] {
                         LevelManager* manager = self.Get();
                         if (!manager) return;
                         manager->waveIndex += 1;
                         // Reset together with the new waveIndex and before the spawn; otherwise
                         // the new wave would begin at the turn number where the old one ended.
                         manager->turnIndex = 0;
                         manager->SpawnEnemy(0);
                     })
        .SetId(TweenID::DelayNextWave)
        .SetTarget(this);
}

// After the last checkpoint the index is held on the last entry and the level is won. Otherwise
// the journey goes on only once the gift screen calls next, or at once when there is no such
// screen, so a missing screen cannot stall the level.
void LevelManager::NextCheckPoint() {
    if (LastCheckpoint()) {
        checkpointIndex = CheckpointCount() - 1;
        Win();
        return;
    }
    Log::Info("Next checkpoint");
    AbilityGiftEndCheckpoint* gifts = UiManager::Instance().abilityGiftEndCheckpoint.Get();
    platform::Ref<LevelManager> self(this);
    auto next = [self] {
        if (LevelManager* manager = self.Get()) manager->StartMoveAndSpawnEnemy(false);
    };
    if (gifts) {
        gifts->Show(next);
    } else {
        Log::Error("LevelManager.NextCheckPoint: UiManager.abilityGiftEndCheckpoint is not set; "
                   "going on to the next checkpoint");
        next();
    }
}

void LevelManager::Win() {
    Log::Info("=>> WIN");
    // With maxLevelPossible at 10, winning level 9 saves 10 and plays it next. Winning level 10
    // saves 11, but the line below brings currentLevel back to 10, so the last level is played
    // again while the store keeps 11.
    if (currentLevel <= maxLevelPossible) SetCurrentLevel(currentLevel + 1);
    if (currentLevel > maxLevelPossible) currentLevel = maxLevelPossible;
    ClampLevelToTable();
    CharacterController& gunner = CharacterController::Instance();
    gunner.CancelHand();
    gunner.SetAnimIdle();
    if (WinPopup* popup = UiManager::Instance().winPopup.Get()) {
        popup->Show(true);
    } else {
        Log::Error("LevelManager.Win: UiManager.winPopup is not set");
    }
}

void LevelManager::BossDeath() {
    // Shooting stops only when the boss was the last one out; with enemies left the fight goes on
    // and TurnEnd posts the stop later.
    if (enemySpawnedCount <= 0) EventDispatcherExtension::PostEvent(EventID::StopShoot);
    // This is what a waiting TurnEnd looks at, so it is cleared on every path, before the early
    // returns below.
    isHasBossInTurn = false;
    isHasBossInCheckpoint = false;
    if (!isEnoughTimeToStopTrain) return;
    // During a pause the stop before the gate is handed to DeferStopBeforeGate instead of being
    // made now.
    if (GameManager::IsPauseGame) {
        DeferStopBeforeGate();
        return;
    }
    Log::Info("Stop ga khi Boss chết");
    StopBeforeGate();
}

void LevelManager::Revival() {
    // With no enemy and no boss left the turn is already over, and shooting must not start again.
    if (enemySpawnedCount <= 0 && !isHasBossInTurn) return;
    EventDispatcherExtension::PostEvent(EventID::StartShoot);
    if (isHasBossInTurn) {
        if (BaseBoss* boss = currentBoss.Get()) {
            boss->StartMove();
        } else if (enemies.empty()) {
            // The turn's boss came and left while the train was broken, which tells no one; the
            // turn ends now as that leave would have ended it.
            Log::Info("Revival: the boss left while the train was broken");
            BossDeath();
        }
    }
}

void LevelManager::DestroyBoss() {
    if (BaseBoss* boss = currentBoss.Get()) scene().Destroy(boss->gameObject());
    currentBoss.Reset();
    DropBossesAhead();
}

// Makes one boss for each turn that has one, so a template used in two turns gets two entries
// under the same index. The old set is dropped first, or starting a level again would leave its
// bosses in the scene. A boss index outside bossData is passed over.
void LevelManager::BuildBossesAhead() {
    DropBossesAhead();
    const platform::Vector3 pos = EnemySpawner::Instance().SpawnPosition(kBossSpawnPoint);
    for (const CheckpointStation& checkpoint : currentData.checkpointStations) {
        for (const Wave& wave : checkpoint.waves) {
            for (const Turn& turn : wave.turns) {
                const int index = turn.boss.index;
                if (!turn.HasBoss() || index < 0 || index >= static_cast<int>(bossData.baseBoss.size())) continue;
                BaseBoss& boss = BaseBoss::CreateAhead(scene(), bossData.baseBoss[static_cast<std::size_t>(index)], pos);
                bossesAhead_.emplace_back(index, platform::Ref<BaseBoss>(boss));
            }
        }
    }
}

// Takes the largest turn of the level: turns of 2, 4 and 3 groups reserve room for 4.
void LevelManager::ReserveForLevel() {
    std::size_t groups = 0;
    for (const CheckpointStation& checkpoint : currentData.checkpointStations) {
        for (const Wave& wave : checkpoint.waves) {
            for (const Turn& turn : wave.turns) groups = std::max(groups, turn.enemies.size());
        }
    }
    enemies.reserve(groups);
    ReserveSeedsForWaves();
}

// If one wave drops 10 seeds of type 0 and 4 of type 1, and another drops 6 and 9, most becomes 10
// and 9 but mostInAWave is 15, not 19, because the two peaks fall in different waves. An enemy
// type without a built copy adds nothing, so the enemy pools should be filled before this runs.
void LevelManager::ReserveSeedsForWaves() {
    ExpsPooling* seeds = ObjectPooling::Instance().expsPooling.Get();
    EnemyPooling* enemyPools = EnemyPooling::Instance();
    if (!seeds || !enemyPools) return;
    // The most seeds of each type, and of all types, one wave drops. Seeds per enemy come from
    // the copies the pools built; a turn has one boss at most.
    std::vector<std::size_t> most;
    std::size_t mostInAWave = 0;
    std::vector<std::size_t> dropped;
    auto drop = [&dropped](int type, int count) {
        if (type < 0 || count <= 0) return;
        // The list grows to fit the type: a first drop of type 2 makes three entries, with 0 and 1
        // at zero.
        if (dropped.size() <= static_cast<std::size_t>(type)) dropped.resize(static_cast<std::size_t>(type) + 1);
        dropped[static_cast<std::size_t>(type)] += static_cast<std::size_t>(count);
    };
    for (const CheckpointStation& checkpoint : currentData.checkpointStations) {
        for (const Wave& wave : checkpoint.waves) {
            // Zeroes the counts but keeps the length, so a type seen in an earlier wave keeps its
            // slot and counts as none here.
            dropped.assign(dropped.size(), 0);
            for (const Turn& turn : wave.turns) {
                for (const Enemy& enemy : turn.enemies) {
                    if (const BaseEnemy* copy = enemyPools->BuiltCopy(enemy.index)) {
                        drop(static_cast<int>(copy->expSeedType), std::max(enemy.count, 0) * copy->expSeedCount);
                    }
                }
                const int boss = turn.boss.index;
                if (turn.HasBoss() && boss >= 0 && boss < static_cast<int>(bossData.baseBoss.size())) {
                    const BossTemplate& t = bossData.baseBoss[static_cast<std::size_t>(boss)];
                    drop(t.expSeedType, t.expSeedCount);
                }
            }
            // Only ever grows, so every type index of dropped is valid in most in the loop below.
            most.resize(std::max(most.size(), dropped.size()));
            std::size_t inWave = 0;
            for (std::size_t type = 0; type < dropped.size(); ++type) {
                most[type] = std::max(most[type], dropped[type]);
                inWave += dropped[type];
            }
            mostInAWave = std::max(mostInAWave, inWave);
        }
    }
    seeds->ReserveForWave(most, mostInAWave);
}

void LevelManager::DropBossesAhead() {
    for (auto& [index, boss] : bossesAhead_) {
        // A boss that is already gone reads as null through its Ref and is skipped.
        if (BaseBoss* b = boss.Get()) scene().Destroy(b->gameObject());
    }
    bossesAhead_.clear();
}

void LevelManager::ChangeToHome() {
    // Comes first, so that no waiting routine goes on with the level while its boss and enemy
    // count are being cleared.
    StopTimedSequences();
    DestroyBoss();
    enemySpawnedCount = 0;
}

// The manager keeps its own flag because Update tests it; the gun gets the same value, so the two
// agree after each switch.
void LevelManager::SetAutoShootEnemy() {
    isAutoControlGun = !isAutoControlGun;
    if (BaseGun* gun = TrainController::Instance().gun.Get()) gun->isAutoControlGun = isAutoControlGun;
}

void LevelManager::Update() {
    if (!isAutoControlGun) return;
    BaseEnemy* target = curEnemy.Get();
    // The target is kept from frame to frame and searched for again only once it is destroyed or
    // inactive. If none is found curEnemy becomes null, and the next frame tries again.
    if (!target || !target->gameObject().activeInHierarchy()) {
        EnemyPooling* pool = EnemyPooling::Instance();
        target = pool ? pool->FindOneEnemyPossible() : nullptr;
        curEnemy = target;
    }
    if (!target) return;
    if (BaseGun* gun = TrainController::Instance().gun.Get()) gun->AutoRotateByEnemy(target);
}

}  // namespace rg
