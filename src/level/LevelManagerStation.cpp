// The station side of the level: the ride timer, the stop before the gate, the end-of-wave seed
// pull and the passage through the left gate.

#include "level/LevelManager.h"

#include "audio/SoundManager.h"
#include "core/EventDispatcherExtension.h"
#include "core/GameManager.h"
#include "core/TweenID.h"
#include "pools/ObjectPooling.h"
#include "train/TrainController.h"
#include "view/ParallaxManager.h"

#include "platform/Log.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

namespace rg {

using platform::Log;

// Brings the train from the ride to the next checkpoint. When the ride timer ends, the stop runs
// at once, waits for a game pause to end, or is left to the boss's death. The stop slides the
// building up to the gate position and marks the arrival, which the end-of-wave seed pull waits
// for. Opening the left gate then slides the building to x = 0, closes the gate and leads to
// NextCheckPoint. The flags cleared at the start belong to one ride, so this has to run once for
// each departure.
void LevelManager::DelayToBeforeBarrierCheckPointOrStation() {
    isEnoughTimeToStopTrain = false;
    isExecuteStopBeforeGate = false;
    isStopBeforeGatePending = false;
    Log::Info("DelayToBeforeBarrierCheckPointOrStation");
    const CheckpointStation* checkpoint = CurrentCheckpoint("DelayToBeforeBarrierCheckPointOrStation");
    const float rideTime = checkpoint ? static_cast<float>(checkpoint->moveToCheckpointDuration) : 0.0f;
    // Only one ride timer runs: a stale one from a level left mid-ride must not stop this ride.
    rideTimer_.Kill();
    platform::Ref<LevelManager> self(this);
    rideTimer_ = scene().tweens().NewSequence();
    rideTimer_.AppendInterval(rideTime)
        .AppendCallback([self] {
            if (LevelManager* manager = self.Get()) manager->OnRideTimerEnded();
        })
        .SetId(TweenID::TrainMoveToCheckpoint)
        .SetTarget(this);
}

void LevelManager::OnRideTimerEnded() {
    // Set before the early returns, so it stays on record that the ride time is over even when the
    // stop has to wait.
    isEnoughTimeToStopTrain = true;
    // A pending boss stops the train when it dies.
    if (isHasBossInCheckpoint) return;
    if (GameManager::IsPauseGame) {
        DeferStopBeforeGate();
        return;
    }
    Log::Info("Stop ga khi đủ thời gian");
    StopBeforeGate();
}

void LevelManager::DeferStopBeforeGate() {
    // Keeps a second routine from waiting for the same stop.
    if (isExecuteStopBeforeGate || isStopBeforeGatePending) return;
    isStopBeforeGatePending = true;
    StartRoutine(StopBeforeGateWhenRideResumes());
}

platform::Routine LevelManager::StopBeforeGateWhenRideResumes() {
    co_await platform::WaitUntil([] { return !GameManager::IsPauseGame; });
    // StopBeforeGate or the start of a new ride may have cleared the flag during the wait; the
    // stop is then no longer wanted.
    if (!isStopBeforeGatePending) co_return;
    isStopBeforeGatePending = false;
    // The conditions are checked again because they may have changed since the stop was deferred.
    if (!isEnoughTimeToStopTrain || isHasBossInCheckpoint || isExecuteStopBeforeGate) co_return;
    Log::Info("Stop before the gate now that the ride goes on");
    StopBeforeGate();
}

// Runs once per ride: the flag set here turns later calls away until
// DelayToBeforeBarrierCheckPointOrStation clears it.
void LevelManager::StopBeforeGate() {
    if (isExecuteStopBeforeGate) return;
    isExecuteStopBeforeGate = true;
    isStopBeforeGatePending = false;

    Station* building = station.Get();
    StationPoint* points = stationPoint.Get();
    platform::Transform* start = points ? points->startPoint.Get() : nullptr;
    platform::Transform* before = points ? points->beforeBarierPoint.Get() : nullptr;
    if (!building || !start || !before) {
        Log::Error("LevelManager.StopBeforeGate: station or stationPoint (startPoint, beforeBarierPoint) is "
                   "not set; the train stops where it is");
        ParallaxManager::Instance().StopMove(startToBeforeBarrierTime);
        // Arrival is reported even without a slide, as WaitThenPull would otherwise never go on.
        OnArrivedBeforeGate();
        return;
    }
    // A short ride ends while the building is still sliding away; that slide would put it away
    // again once it stands before the gate.
    scene().tweens().KillTarget(&building->transform());
    // The second argument is false only at the last checkpoint: of 3 checkpoints, indices 0 and 1
    // give true and index 2 gives false.
    building->SetupStationOrCheckpoint(start->Position(), checkpointIndex < CheckpointCount() - 1);
    building->gameObject().SetActive(true);
    // Given the same time as the building's slide below, so background and building come to rest
    // together.
    ParallaxManager::Instance().StopMove(startToBeforeBarrierTime);
    platform::Ref<LevelManager> self(this);
    platform::tweens::DOMoveX(scene().tweens(), building->transform(), before->Position().x + building->offset,
                              startToBeforeBarrierTime)
        .SetEase(platform::Ease::Linear)
        .OnComplete([self] {
            if (LevelManager* manager = self.Get()) manager->OnArrivedBeforeGate();
        });
}

// Here the wait in WaitThenPull is released, unless a boss is still in the turn. The tweens paused
// here play again in OnLeftGateOpened.
void LevelManager::OnArrivedBeforeGate() {
    scene().tweens().Pause(TweenID::ExpMoveBackX);
    isTrainMovedToBeforeGate = true;
    EventDispatcherExtension::PostEvent(EventID::TrainStopMove);
    TrainController::Instance().SetIdleAnimStopBeforeGate();
}

// The timer keeps the time already run: a 10 s ride paused after 4 s has 6 s left when it
// continues.
void LevelManager::PauseTrainMoveToCheckPoint() { scene().tweens().Pause(TweenID::TrainMoveToCheckpoint); }

void LevelManager::ContinueTrainMoveToCheckPoint() { scene().tweens().Play(TweenID::TrainMoveToCheckpoint); }

void LevelManager::DelayToPullAllExpSeedEndWave() { StartRoutine(WaitThenPull()); }

platform::Routine LevelManager::WaitThenPull() {
    // Both conditions must hold at the same moment, so it doesn't matter whether the train arrives
    // first or the boss goes first.
    co_await platform::WaitUntil([this] { return isTrainMovedToBeforeGate && !isHasBossInTurn; });
    PullAllExpSeedEndWave();
}

// Holds the ride timer, which SpawnTurn sets going again. With an egg present, the seeds follow
// only after the egg's flight has called back; otherwise just the short delay comes before them.
void LevelManager::PullAllExpSeedEndWave() {
    PauseTrainMoveToCheckPoint();
    GameManager& game = GameManager::Instance();
    Egg* egg = game.egg.Get();
    if (game.isHasEgg && egg) {
        // Cleared before the flight starts, so another call during it doesn't send the egg off
        // again.
        game.isHasEgg = false;
        platform::Ref<LevelManager> self(this);
        egg->MoveToFrameUi([self] {
            if (LevelManager* manager = self.Get()) manager->StartRoutine(manager->PullSeedsAfter(kPullSeedsDelay));
        });
        return;
    }
    game.isHasEgg = false;
    StartRoutine(PullSeedsAfter(kPullSeedsDelay));
}

platform::Routine LevelManager::PullSeedsAfter(float seconds) {
    co_await platform::Wait(seconds);
    if (ExpsPooling* seeds = ObjectPooling::Instance().expsPooling.Get()) {
        seeds->RespawnAllAndMoveToTrain();
    } else {
        Log::Error("LevelManager.PullAllExpSeedEndWave: ObjectPooling.expsPooling is not set; no seed is pulled");
    }
}

void LevelManager::OpenLeftGateThenMoveToCenterStation() {
    // Cleared at once, not after the delay, so a seed pull requested from now on waits for the
    // next arrival.
    isTrainMovedToBeforeGate = false;
    StartRoutine(OpenLeftGateAfter(kOpenLeftGateDelay));
}

platform::Routine LevelManager::OpenLeftGateAfter(float seconds) {
    co_await platform::Wait(seconds);
    Station* building = station.Get();
    if (!building) {
        Log::Error("LevelManager.OpenLeftGateThenMoveToCenterStation: station is not set; going on without it");
        OnLeftGateOpened();
        co_return;
    }
    platform::Ref<LevelManager> self(this);
    building->OpenLeftGate([self] {
        if (LevelManager* manager = self.Get()) manager->OnLeftGateOpened();
    });
}

// Undoes the stop of OnArrivedBeforeGate: train, background and the paused tweens move again while
// the building slides to the centre.
void LevelManager::OnLeftGateOpened() {
    TrainController& train = TrainController::Instance();
    train.ContinueMove();
    ParallaxManager::Instance().StartMove();
    scene().tweens().Play(TweenID::ExpMoveBackX);
    if (TrainMovement* movement = train.movement.Get()) {
        movement->StartSmokeFly();
        // The same duration as the building's slide, so both finish together.
        movement->StopMove(startToBeforeBarrierTime);
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySingleSoundFx(SingleSoundFx::TrainMoving, false);
    Station* building = station.Get();
    if (!building) {
        OnArrivedAtCenter();
        return;
    }
    platform::Ref<LevelManager> self(this);
    platform::tweens::DOMoveX(scene().tweens(), building->transform(), 0.0f, startToBeforeBarrierTime)
        .SetEase(platform::Ease::Linear)
        .OnComplete([self] {
            if (LevelManager* manager = self.Get()) manager->OnArrivedAtCenter();
        });
}

void LevelManager::OnArrivedAtCenter() {
    ParallaxManager::Instance().StopMove();
    scene().tweens().Pause(TweenID::ExpMoveBackX);
    platform::Ref<LevelManager> self(this);
    // Shared by both paths below, so NextCheckPoint follows after the same delay whether or not
    // there is a gate to close.
    auto closed = [self] {
        if (LevelManager* manager = self.Get()) manager->StartRoutine(manager->NextCheckPointAfter(kNextCheckpointDelay));
    };
    if (Station* building = station.Get()) {
        building->CloseLeftGate(closed);
    } else {
        closed();
    }
}

platform::Routine LevelManager::NextCheckPointAfter(float seconds) {
    co_await platform::Wait(seconds);
    NextCheckPoint();
}

}  // namespace rg
