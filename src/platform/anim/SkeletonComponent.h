#pragma once
// What SkeletonAnimation (on a world object) and SkeletonGraphic (on a UI element) share: the
// skeleton's data, its AnimationState and a time scale of its own. It moves on game time by
// default (the pause's time scale 0 freezes it); `unscaledTime` makes it move on real time.
// Its object's renderer draws the creature from AnimationName() and AnimationTime().
//
//   auto& skeleton = go.AddComponent<SkeletonAnimation>();
//   skeleton.SetSkeletonData(skeletons.Find("gun"));
//   skeleton.state().Event += [&](TrackEntry&, const AnimationEvent& e) { if (e.name == "Fire") Shoot(); };
//   skeleton.state().SetAnimation(0, "shoot", true);
//   skeleton.timeScale = 0;  // frozen, as during the ride pause

#include "platform/Component.h"
#include "platform/anim/AnimationState.h"

#include <memory>
#include <string>

namespace rg::platform {

class SkeletonComponent : public Component {
public:
    float timeScale = 1;
    bool unscaledTime = false;

    // Clears every track (their entries end).
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data) { state_.SetSkeletonData(std::move(data)); }
    const std::shared_ptr<const SkeletonData>& skeletonData() const { return state_.Data(); }

    AnimationState& state() { return state_; }
    const AnimationState& state() const { return state_; }

    // The animation on track 0, empty when it plays nothing.
    const std::string& AnimationName() const;
    // Seconds into the animation on track 0.
    float AnimationTime() const;

    void Update() override;
    void PrepareAhead() override { state_.Reserve(); }

protected:
    SkeletonComponent();

private:
    AnimationState state_;
};

}  // namespace rg::platform
