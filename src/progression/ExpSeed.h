#pragma once
// One experience seed dropped by a dead enemy or boss. Shown by its pool, it falls to the ground
// and, while the scenery scrolls, drifts off the left edge, where it is recorded as missed. At a
// wave's end it flies to the train and credits its experience on arrival. Every field is designer
// data of the seed's template (one template per ExpSeedType).
//
//   seed.MoveBack();                                   // after the pool placed it
//   seed.MoveToTrainToUpLevel(target, 0.8f, [&] { pool.MoveToTrainComplete(); });

#include "progression/ExpSeedType.h"

#include "platform/Component.h"
#include "platform/InlineFunction.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/anim/TrailRenderer.h"

#include <cstdint>

namespace rg {

class ExpSeed : public platform::Component {
public:
    // Where a falling seed from high up comes to rest (a random height in this band) and the
    // x at which a drifting seed has left the screen.
    static constexpr float kGroundMinY = -4.2f;
    static constexpr float kGroundMaxY = -2.7f;
    static constexpr float kLowSeedY = -2.0f;      // seeds at or below this drop only a little
    static constexpr float kLowSeedDrop = 0.2f;
    static constexpr float kMissedX = -13.0f;
    static constexpr float kFallDelay = 0.02f;

    ExpSeedType expSeedType = ExpSeedType::Blue;
    float exp = 1;           // credited on arrival at the train
    float speedFall = 9;     // world units per second
    float speedMove = 4;     // leftward drift, world units per second
    platform::Ref<platform::TrailRenderer> trail;

    // Falls to the ground and, if the scenery is scrolling at that moment, drifts away left.
    void MoveBack();
    void EnableTrail();
    // Flies to `target` in `moveDur` seconds, then switches off, credits `exp` to the game and
    // calls `moveCompleteAction`.
    void MoveToTrainToUpLevel(platform::Vector3 target, float moveDur, platform::InlineFunction<void()> moveCompleteAction);

    // True from MoveToTrainToUpLevel until it arrives or the seed falls again.
    bool IsFlying() const { return flying_; }

private:
    void DisableTrail();
    void StartFall(std::uint32_t fallRun);
    void Missed();

    bool flying_ = false;
    // Kept here rather than in the flight's tween, whose callback has no room for it beside the
    // seed's own reference.
    platform::InlineFunction<void()> arrived_;
    // Each MoveBack starts a new run; a fall still waiting for its delay when the seed is sent
    // away (pulled, or shown again) sees a newer run and does nothing.
    std::uint32_t fallRun_ = 0;
};

}  // namespace rg
