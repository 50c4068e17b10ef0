#pragma once
// The experience seeds of the level: one inner pool (ExpMiniActivePooling) per ExpSeedType, the
// seeds that drifted off screen since the last pull (the missed list), and the end-of-wave pull
// that flies every seed on the field and every missed one to the train. When the last seed has
// arrived the level moves on through the ability choices earned (GameManager.ShowSelectAbility),
// or, after the level's very last turn, straight on. A pull that finds no seed at all moves the
// level on at once, as if its last seed had arrived. Reached as ObjectPooling.expsPooling.
//
//   pools.expsPooling->ShowWithCountInCircle(int(ExpSeedType::Blue), enemyPos, -0.6f, 2);
//   pools.expsPooling->RespawnAllAndMoveToTrain();   // ~0.1 s after a wave's end

#include "pools/GenericNestedPooling.h"
#include "progression/ExpSeed.h"
#include "progression/ExpSeedType.h"

#include "platform/Math.h"

#include <vector>

namespace rg {

class ExpsPooling : public GenericNestedPooling<ExpSeed> {
public:
    // Where missed seeds reappear for the pull: just past the point where drifting seeds leave.
    static constexpr float kRespawnMinX = -14.0f;
    static constexpr float kRespawnMaxX = -13.0f;
    static constexpr float kRespawnMinY = -5.0f;
    static constexpr float kRespawnMaxY = -3.0f;

    // The missed list, in the order the seeds left.
    std::vector<ExpSeedType> expSpawned;
    // Designer data: added to the train's position to give the point seeds fly to, and the
    // bounds of one flight's time in seconds.
    platform::Vector3 offsetTrain{0, 1.0f, 0};
    float startTime = 0.6f;
    float endTime = 1.1f;
    // Seeds in flight that have not arrived yet.
    int expMoveToTrainCount = 0;

    ExpsPooling();

    // One seed of template `index` at `pos`; it falls.
    virtual void Show(int index, platform::Vector3 pos);
    // `count` seeds, each at `pos` plus a random point of the disc of |radius| (x and y only).
    virtual void ShowWithCountInCircle(int index, platform::Vector3 pos, float radius, int count);
    // `count` seeds, each at `pos` plus (random x in [minX, maxX], random y in [minY, maxY], 0).
    virtual void ShowWithCountInRectangle(int index, platform::Vector3 pos, float minX, float maxX, float minY,
                                          float maxY, int count);
    // A seed of template `index` placed at `pos` without falling; null when none can be taken.
    ExpSeed* ShowAndReturn(int index, platform::Vector3 pos);

    // The seeds made ahead, and room for as many missed ones.
    void ReserveAhead() override;

    // Room for the seeds of a wave: every seed it drops may be on the field or missed when the
    // pull comes, so the pools grow to `byType[t]` seeds of type t and the missed list gets
    // room for `total`.
    void ReserveForWave(const std::vector<std::size_t>& byType, std::size_t total);
    void AddToExpSpawned(ExpSeedType type);
    // Stops the drifts, empties the missed list and switches every seed off (a game reset).
    // Falls and flights go on.
    void ResetExpSpawned();
    // The end-of-wave pull.
    virtual void RespawnAllAndMoveToTrain();
    // One seed has arrived.
    void MoveToTrainComplete();

private:
    void SendToTrain(ExpSeed& seed);
    // Every seed of the pull is in: the choices earned, or the level's end.
    void AllSeedsArrived();

    void ReserveMissed(std::size_t seeds);

    std::vector<ExpSeedType> missedPull_;  // the pull's own copy of the missed list
};

}  // namespace rg
