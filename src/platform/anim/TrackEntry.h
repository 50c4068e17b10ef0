#pragma once
// One animation played, or queued, on a track of an AnimationState. SetAnimation and
// AddAnimation hand it out; the game keeps it to hear about this play only:
//
//   auto entry = skeleton.state().SetAnimation(0, "Touch", false);
//   entry->Complete += [&](TrackEntry&) { hand.Play("Move"); };
//
// Complete fires each time the entry finishes a run (every loop for a looping one) and never
// for a run cut short: an entry replaced before its end gets Interrupt and End instead. After
// End the entry is done and its callbacks are dropped, so a callback that holds its own entry
// leaves nothing behind.

#include "platform/Signal.h"
#include "platform/anim/SkeletonData.h"

#include <memory>
#include <string>

namespace rg::platform {

class TrackEntry {
public:
    TrackEntry(std::shared_ptr<const SkeletonData> skeleton, const AnimationData* animation, int track, bool loop);

    // Empty for the stand-in handed out when the animation name was unknown; it never plays.
    const std::string& AnimationName() const;
    const AnimationData* Animation() const { return animation_; }
    float AnimationLength() const { return animation_ ? animation_->length : 0.0f; }
    int TrackIndex() const { return track_; }

    bool Loop() const { return loop_; }

    // Seconds of this entry's time since it became current (scaled by the time scales).
    float TrackTime() const { return static_cast<float>(trackTime_); }
    // Where in the animation it is: wraps when looping, stays at the end of a finished one-shot.
    float AnimationTime() const;
    // Queued: the previous entry's track time at which this one takes over. Current: seconds
    // still to wait before its time starts moving.
    float Delay() const { return static_cast<float>(delay_); }
    int CompletedRuns() const { return completedRuns_; }
    bool IsComplete() const { return completedRuns_ > 0; }
    // Replaced or cleared (End has fired), or dropped from the queue before it started.
    bool IsDone() const { return done_; }

    // This entry's own speed, on top of the skeleton's time scale.
    float timeScale = 1;

    Signal<TrackEntry&> Start;
    Signal<TrackEntry&> Interrupt;
    Signal<TrackEntry&> End;
    Signal<TrackEntry&> Complete;
    Signal<TrackEntry&, const AnimationEvent&> Event;

private:
    friend class AnimationState;
    void Dispose();

    std::shared_ptr<const SkeletonData> skeleton_;
    const AnimationData* animation_;
    int track_;
    bool loop_;
    double trackTime_ = 0;
    double delay_ = 0;
    int completedRuns_ = 0;
    bool fresh_ = true;  // no time has passed since it became current
    bool done_ = false;
};

}  // namespace rg::platform
