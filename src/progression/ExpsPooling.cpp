#include "progression/ExpsPooling.h"

#include "core/GameManager.h"
#include "core/TweenID.h"
#include "level/LevelManager.h"
#include "progression/ExpMiniActivePooling.h"
#include "progression/SelectAbilityPopup.h"
#include "train/TrainController.h"
#include "ui/UiManager.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"

#include <algorithm>
#include <cmath>

namespace rg {

using platform::Log;
using platform::Random;
using platform::Vector3;

ExpsPooling::ExpsPooling() { poolingTemplate = PoolingTemplateOf<ExpMiniActivePooling>("ExpMiniActivePooling"); }

void ExpsPooling::Show(int index, Vector3 pos) {
    if (Pooling* pooling = PoolingForShow(index, false)) pooling->Show(pos);
}

void ExpsPooling::ShowWithCountInCircle(int index, Vector3 pos, float radius, int count) {
    Pooling* pooling = PoolingForShow(index, false);
    if (!pooling) return;
    // A negative radius gives the same disc.
    const float r = std::fabs(radius);
    for (int i = 0; i < count; ++i) {
        const platform::Vector2 offset = Random::InsideUnitCircle() * r;
        pooling->Show({pos.x + offset.x, pos.y + offset.y, pos.z});
    }
}

void ExpsPooling::ShowWithCountInRectangle(int index, Vector3 pos, float minX, float maxX, float minY, float maxY,
                                           int count) {
    Pooling* pooling = PoolingForShow(index, false);
    if (!pooling) return;
    for (int i = 0; i < count; ++i) {
        const float x = Random::Range(minX, maxX);
        const float y = Random::Range(minY, maxY);
        pooling->Show({pos.x + x, pos.y + y, pos.z});
    }
}

ExpSeed* ExpsPooling::ShowAndReturn(int index, Vector3 pos) {
    Pooling* pooling = PoolingForShow(index, false);
    return pooling ? pooling->ShowAndReturn(pos) : nullptr;
}

void ExpsPooling::ReserveAhead() {
    GenericNestedPooling<ExpSeed>::ReserveAhead();
    std::size_t seeds = 0;
    for (int count : miniReserveCounts) seeds += static_cast<std::size_t>(std::max(count, 0));
    ReserveMissed(seeds);
}

void ExpsPooling::ReserveForWave(const std::vector<std::size_t>& byType, std::size_t total) {
    for (std::size_t type = 0; type < byType.size(); ++type) ReserveFor(static_cast<int>(type), static_cast<int>(byType[type]));
    ReserveMissed(total);
}

void ExpsPooling::ReserveMissed(std::size_t seeds) {
    // The pull swaps the two lists: both get the room.
    expSpawned.reserve(seeds);
    missedPull_.reserve(seeds);
}

void ExpsPooling::AddToExpSpawned(ExpSeedType type) { expSpawned.push_back(type); }

void ExpsPooling::ResetExpSpawned() {
    scene().tweens().Kill(TweenID::ExpMoveBackX);
    expSpawned.clear();
    ReturnAllToPool();
}

void ExpsPooling::RespawnAllAndMoveToTrain() {
    GameManager::Instance().levelTrainIncreased = 0;
    expMoveToTrainCount = 0;
    auto& tweens = scene().tweens();
    // Falling and drifting seeds stop where they are and take off from there.
    tweens.Kill(TweenID::ExpMoveBackY);
    tweens.Kill(TweenID::ExpMoveBackX);

    for (std::size_t p = 0; p < poolingDicts.size(); ++p) {
        Pooling* pooling = poolingDicts[p].second.Get();
        if (!pooling) continue;
        // By index: nothing here takes from the pool, but stay safe if a callback does.
        for (std::size_t i = 0; i < pooling->pools.size(); ++i) {
            ExpSeed* seed = pooling->pools[i].Get();
            if (seed && seed->gameObject().activeInHierarchy()) SendToTrain(*seed);
        }
    }

    // Missed seeds come back from just beyond the left edge, near the ground.
    // Swapped with a kept buffer (the shows below may record new misses), so both keep their room.
    std::vector<ExpSeedType>& missed = missedPull_;
    missed.swap(expSpawned);
    expSpawned.clear();
    for (ExpSeedType type : missed) {
        const Vector3 from(Random::Range(kRespawnMinX, kRespawnMaxX), Random::Range(kRespawnMinY, kRespawnMaxY), 0);
        if (ExpSeed* seed = ShowAndReturn(static_cast<int>(type), from)) SendToTrain(*seed);
    }

    Log::Infof("Count = {}", expMoveToTrainCount);
    // No seed to wait for: the level goes on as after the last arrival.
    if (expMoveToTrainCount == 0) AllSeedsArrived();
}

void ExpsPooling::SendToTrain(ExpSeed& seed) {
    expMoveToTrainCount += 1;
    const Vector3 target = TrainController::Instance().transform().Position() + offsetTrain;
    const float flight = Random::Range(startTime, endTime);
    platform::Ref<ExpsPooling> self(this);
    seed.MoveToTrainToUpLevel(target, flight, [self] {
        if (ExpsPooling* pool = self.Get()) pool->MoveToTrainComplete();
    });
}

void ExpsPooling::MoveToTrainComplete() {
    expMoveToTrainCount -= 1;
    if (expMoveToTrainCount > 0) return;
    if (expMoveToTrainCount < 0) {
        // An arrival from a pull that was already complete (a reset in between): nothing waits.
        Log::Warningf("{}: a seed arrived with no pull waiting for it", gameObject().Name());
        expMoveToTrainCount = 0;
        return;
    }
    AllSeedsArrived();
}

void ExpsPooling::AllSeedsArrived() {
    if (!LevelManager::Instance().LastAfterAll()) {
        GameManager::Instance().ShowSelectAbility(1);
        return;
    }
    // The level's last turn is over: levels gained now are not offered.
    if (SelectAbilityPopup* popup = UiManager::Instance().selectAbilityPopup.Get()) popup->Close();
    GameManager::Instance().ContinueAll();
    LevelManager::Instance().DelayNextWaveOrCheckpoint();
}

}  // namespace rg
