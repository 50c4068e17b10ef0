// The spawning side of the level: the departure from a station and each turn's enemies.

#include "level/EnemySpawner.h"
#include "level/LevelManager.h"

#include "audio/SoundManager.h"
#include "core/EventDispatcherExtension.h"
#include "pools/EnemyPooling.h"
#include "services/AnalyticsService.h"
#include "train/TrainController.h"
#include "ui/UiManager.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

#include <fmt/format.h>

namespace rg {

using platform::Log;
using platform::Vector3;

// Takes the train out of a station and fills each turn with enemies. Once the right gate is open,
// its callback resets the wave, turn and gate state, slides the building away, starts the ride
// timer and schedules the first turn. A turn runs as a routine that copies its groups into
// `enemies`, warns of a boss if there is one, shows the enemies one by one in random order and
// brings the boss in last. The routine looks its turn up only after its delay, so the indices must
// be right by then. With no station set, the departure goes on at once.
void LevelManager::StartMoveAndSpawnEnemy(bool isStartLevel) {
    Log::Info("Open Right Gate");
    if (BaseGun* gun = TrainController::Instance().gun.Get()) gun->transform().SetEulerAngles(Vector3());
    Station* building = station.Get();
    if (!building) {
        Log::Error("LevelManager.StartMoveAndSpawnEnemy: station is not set; setting off without it");
        AfterRightGateOpened(isStartLevel);
        return;
    }
    platform::Ref<LevelManager> self(this);
    building->OpenRightGate([self, isStartLevel] {
        if (LevelManager* manager = self.Get()) manager->AfterRightGateOpened(isStartLevel);
    });
}

void LevelManager::AfterRightGateOpened(bool isStartLevel) {
    Log::Info("Station move back and StartMoveAndSpawn Enemy");
    // The index moves first, so everything below works with the checkpoint being driven to.
    if (!isStartLevel) checkpointIndex += 1;
    waveIndex = 0;
    turnIndex = 0;
    isTrainMovedToBeforeGate = false;
    isHasBossInCheckpoint = CheckpointHasBoss();

    if (Station* building = station.Get()) {
        StationPoint* points = stationPoint.Get();
        platform::Transform* end = points ? points->endPoint.Get() : nullptr;
        if (end) {
            platform::Ref<Station> leaving(building);
            // With SetSpeedBased the last argument is a speed, not a duration: at 7 units per
            // second a slide of 14 units takes 2 seconds.
            platform::tweens::DOMoveX(scene().tweens(), building->transform(),
                                      end->Position().x - building->offset, kStationLeaveSpeed)
                .SetSpeedBased()
                .SetEase(platform::Ease::Linear)
                .OnComplete([leaving] {
                    if (Station* gone = leaving.Get()) gone->gameObject().SetActive(false);
                });
        } else {
            Log::Error("LevelManager.StartMoveAndSpawnEnemy: stationPoint.endPoint is not set; the "
                       "station is put away at once");
            building->gameObject().SetActive(false);
        }
    }

    const CheckpointStation* checkpoint = CurrentCheckpoint("StartMoveAndSpawnEnemy");
    const float rideTime = checkpoint ? static_cast<float>(checkpoint->moveToCheckpointDuration) : 0.0f;
    InGamePopup* hud = UiManager::Instance().inGamePopup.Get();
    if (TrainProcessUi* bar = hud ? hud->trainProcessUi.Get() : nullptr) {
        // The bar gets the one-based checkpoint number and a time that includes the start delay: 2
        // s of delay and a 10 s ride give 12 s.
        bar->MoveToNextCheckpoint(checkpointIndex + 1, delayToStartCheckpoint + rideTime);
    }
    if (TrainMovement* movement = TrainController::Instance().movement.Get()) movement->StartMove();
    DelayToBeforeBarrierCheckPointOrStation();
    SpawnEnemy(delayToStartCheckpoint);
}

void LevelManager::SpawnEnemy(float delay) { StartRoutine(SpawnTurn(delay)); }

std::string LevelManager::TurnSuffix() const {
    return fmt::format("_CP_{}_{}_{}", checkpointIndex + 1, waveIndex + 1, turnIndex + 1);
}

platform::Routine LevelManager::SpawnTurn(float delay) {
    co_await platform::Wait(delay);

    // `enemies` is a member shared by the turns, so groups left from an earlier one must go before
    // this turn's are added.
    enemies.clear();
    const Turn* found = CurrentTurn("SpawnEnemy");
    if (!found) co_return;
    // What the turn needs is taken now (the groups into the kept working list): the table may be
    // replaced while the turn runs.
    const bool hasBoss = found->HasBoss();
    const int bossIndex = found->boss.index;
    enemySpawnedCount = 0;
    for (const Enemy& group : found->enemies) {
        enemies.emplace_back(group);
        // The total is complete before the first enemy appears, so it doesn't grow while the fight
        // is on. Groups of 2 and 3 make 5; the boss is not counted in.
        enemySpawnedCount += group.count;
    }
    if (found->enemies.empty()) {
        Log::Errorf("LevelManager.SpawnEnemy: level {} turn {} has no enemy group; it can never end",
                    currentLevel, TurnSuffix());
    }

    if (hasBoss) {
        // Set before the warning wait, because WaitThenPull holds the seed pull back as long as
        // this is true.
        isHasBossInTurn = true;
        if (platform::GameObject* banner = warning.Get()) banner->SetActive(true);
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlayTwoSingleSoundFx(SingleSoundFx::Warning, SingleSoundFx::AppearBoss, false);
        }
        co_await platform::Wait(delayWarning);
    } else {
        isHasBossInTurn = false;
    }

    EventDispatcherExtension::PostEvent(EventID::StartShoot);
    // Sets the ride timer going again if PullAllExpSeedEndWave paused it.
    ContinueTrainMoveToCheckPoint();
    AnalyticsService::Instance().PushEventVersionAndLevel(AnalyticsEventID::LEVEL_P_, TurnSuffix());
    Log::Infof("Spawn Enemy at {}-{}-{}", checkpointIndex + 1, waveIndex + 1, turnIndex + 1);

    while (!enemies.empty()) {
        // The draw is among groups, not single enemies: a group of 1 and a group of 9 have the
        // same chance of coming next.
        const int i = platform::Random::Range(0, static_cast<int>(enemies.size()));
        // This reference must not be used after the erase or across the wait, since changing the
        // vector can invalidate it.
        Enemy& group = enemies[static_cast<std::size_t>(i)];
        EnemySpawner& spawner = EnemySpawner::Instance();
        platform::Transform* point = spawner.SpawnPos(group.index);
        const Vector3 pos = point ? point->Position() : spawner.transform().Position();
        if (EnemyPooling* pool = EnemyPooling::Instance()) {
            pool->Show(group, pos, spawner.oldSpawnPos);
        } else {
            Log::Error("LevelManager.SpawnEnemy: the scene has no EnemyPooling; the enemy is not shown");
        }
        // Counted down even when no pool could show the enemy, so the loop still ends.
        group.count -= 1;
        if (group.count <= 0) enemies.erase(enemies.begin() + i);
        co_await platform::Wait(platform::Random::Range(0.0f, kMaxSpawnGap));
    }
    if (hasBoss) SpawnBoss(bossIndex);
}

// Does nothing while a boss is present. Otherwise it prefers a boss built ahead for this template
// and creates one only if none is left.
void LevelManager::SpawnBoss(int bossIndex) {
    if (currentBoss) return;
    if (bossIndex < 0 || bossIndex >= static_cast<int>(bossData.baseBoss.size())) {
        Log::Errorf("LevelManager.SpawnBoss: boss {} is not in the boss table ({} templates); the turn "
                    "goes on without it",
                    bossIndex, bossData.baseBoss.size());
        if (platform::GameObject* banner = warning.Get()) banner->SetActive(false);
        // As if it had come and gone, so the turn can still end.
        BossDeath();
        return;
    }
    const Vector3 pos = EnemySpawner::Instance().SpawnPosition(kBossSpawnPoint);
    BaseBoss* ahead = nullptr;
    for (std::size_t i = 0; i < bossesAhead_.size(); ++i) {
        if (bossesAhead_[i].first != bossIndex) continue;
        ahead = bossesAhead_[i].second.Get();
        bossesAhead_.erase(bossesAhead_.begin() + static_cast<std::ptrdiff_t>(i));
        if (ahead) break;
        // Reached only for an entry whose boss no longer exists. The erase moved the next entry to
        // this index, so the step back cancels the loop's ++i; at i = 0 the unsigned value wraps
        // round and ++i brings it back to 0.
        --i;
    }
    if (ahead) {
        // Where a boss made now would be: at the spawn point, last of the scene's roots.
        ahead->transform().SetPosition(pos);
        ahead->transform().SetAsLastSibling();
        ahead->gameObject().SetActive(true);
    }
    BaseBoss& boss = ahead ? *ahead : BaseBoss::Create(scene(), bossData.baseBoss[static_cast<std::size_t>(bossIndex)], pos);
    currentBoss = &boss;
    // The boss may run on a lane of its own in front of the rails; its strikes still land on the
    // train's side, one unit over the rails.
    if (platform::Transform* strike = boss.attackPos.Get()) {
        const Vector3 at = strike->Position();
        // Only the height changes: with the train at y = 2 the strikes land at y = 3, while x and
        // z stay with the boss.
        strike->SetPosition({at.x, TrainController::Instance().transform().Position().y + kBossStrikeHeight, at.z});
    }
    // The rates belong to the turn, not to the template, so one template can serve turns of
    // different strength.
    if (const Turn* turn = CurrentTurn("SpawnBoss")) boss.SetUpBaseData(turn->boss.damageRate, turn->boss.hpRate);
    EventDispatcherExtension::PostEvent(EventID::StartShoot);
    if (platform::GameObject* banner = warning.Get()) banner->SetActive(false);
}

}  // namespace rg
