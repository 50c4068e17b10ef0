#pragma once
// The egg a killed boss drops, the game's second currency. It hops to the ground and drifts
// away with the scenery under "ExpMoveBackX" (hidden once it has drifted off, but still owed);
// at the wave's end it is collected: it shows again, flies to the world origin, flares there,
// then flies into the train's attack point, both flights under "IncreaseEgg". There is one egg
// object per game, reused for every drop (GameManager.SpawnEgg).
//
//   egg.Drop(bossPosition, /*drift=*/true);
//   egg.MoveToFrameUi([&] { PullSeeds(); });

#include "platform/Component.h"
#include "platform/InlineFunction.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/tween/TweenHandle.h"

#include <functional>

namespace rg {

class Egg : public platform::Component {
public:
    // Where the drift ends and the egg is hidden.
    static constexpr float kDriftEndX = -15.0f;
    // The hop to the ground: one jump of this power and length, landing 1 unit left of the drop
    // at a random height in the ground band.
    static constexpr float kHopPower = 1.5f;
    static constexpr float kHopSeconds = 0.5f;
    static constexpr float kGroundMinY = -4.2f;
    static constexpr float kGroundMaxY = -2.7f;
    // The collection: a pause, then the flight to the world origin.
    static constexpr float kShowDelay = 0.5f;
    static constexpr float kToOriginSeconds = 1.0f;

    // Designer data.
    platform::Ref<platform::ParticleEffect> flareFx;
    // Seconds of the flight from the world origin into the train.
    float speedMove = 0.6f;
    // Seconds the egg stays at the world origin, flaring, before that flight.
    float delayMoveToUi = 0.8f;

    // Puts the egg at `pos`, hops it to the ground and, with `drift`, lets it drift left with
    // the scenery (paused from the start while the ride is paused). A collection still in flight
    // is finished at once, so whoever waits for it is not left waiting.
    void Drop(platform::Vector3 pos, bool drift);

    // Collects the egg; `completeAction` runs once it has reached the train.
    void MoveToFrameUi(platform::InlineFunction<void()> completeAction);

    // The level is left or set up again: a collection in flight stops where it is, the egg
    // hides, and its completion (which belongs to the level left) never runs.
    void CancelCollection();

    // From MoveToFrameUi until the egg has reached the train.
    bool IsCollecting() const { return collecting_; }

    void Awake() override;

private:
    void DelayAndMoveToUI();
    void ArriveInTrain();
    void StopDropMotion();
    void FinishCollectionNow();
    void StopFlights();
    void SetFlare(bool on);
    platform::Vector3 TrainPoint() const;

    platform::Tween hop_;
    platform::Tween drift_;
    platform::Sequence toOrigin_;
    platform::Sequence toTrain_;
    platform::InlineFunction<void()> pending_;  // inline: set at a checkpoint in the fight
    bool collecting_ = false;
    // The scale the egg lies on the ground at (the flights change it).
    platform::Vector3 groundScale_{1, 1, 1};
};

}  // namespace rg
