/*
 * Turns calls on a lightweight tween handle into reads and changes of a record owned by the tween
 * manager. The handle keeps a weak link to the manager plus a slot and generation, and looks the
 * record up afresh on each call. When the lookup fails, queries return a neutral value and changes
 * do nothing. Several controls are refused or adjusted for a tween nested in a sequence, because
 * the sequence governs its clock, pausing and completion.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenRecord.h"

#include <cmath>
#include <limits>

namespace rg::platform {

TweenManager* TweenHandle::Manager() const {
    // Two ways to end up with null: the link itself has expired, or it is still there but its
    // manager pointer is null.
    const auto link = owner_.lock();
    return link ? link->manager : nullptr;
}

TweenRecord* TweenHandle::Record() const {
    TweenManager* manager = Manager();
    return manager ? manager->Find(slot_, generation_) : nullptr;
}

bool TweenHandle::IsActive() const {
    const TweenRecord* r = Record();
    // A found record implies a manager, so Manager() needs no null check of its own here or in the
    // methods below.
    return r && Manager()->IsActive(*r);
}

bool TweenHandle::IsPlaying() const {
    const TweenRecord* r = Record();
    return r && Manager()->IsPlaying(*r);
}

float TweenHandle::Elapsed(bool includeLoops) const {
    TweenRecord* r = Record();
    if (!r) return 0;
    const double run = r->IsSequence() ? r->Track().duration : r->duration;
    // With a run of 2 s, 3 completed loops and 0.5 s into the current one, this gives 6.5 with
    // loops and 0.5 without.
    return static_cast<float>(includeLoops ? r->completedLoops * run + r->loopTime : r->loopTime);
}

float TweenHandle::Duration(bool includeLoops) const {
    TweenRecord* r = Record();
    if (!r) return 0;
    double run = 0;
    if (r->IsSequence()) {
        SequenceTrack& track = r->Track();
        // Edits to a sequence leave its track dirty, and its stored duration is out of date until
        // it is laid out again.
        if (track.dirty) Manager()->Layout(track);
        run = track.duration;
    } else if (r->DurationKnown()) {
        // A length that is not known yet counts as 0. The record's own delay is not added either.
        run = r->duration;
    }
    if (!includeLoops) return static_cast<float>(run);
    // Endless loops are stored as -1, which would otherwise multiply into a negative length. A 1.5
    // s run with 4 loops gives 6.
    if (r->loops < 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(run * r->loops);
}

int TweenHandle::CompletedLoops() const {
    const TweenRecord* r = Record();
    return r ? r->completedLoops : 0;
}

const TweenId& TweenHandle::Id() const {
    // Returned by reference, so a dead handle needs an id that outlives the call.
    static const TweenId none;
    const TweenRecord* r = Record();
    return r ? r->id : none;
}

void TweenHandle::Kill(bool complete) {
    TweenRecord* r = Record();
    if (!r || r->killed) return;
    TweenManager& manager = *Manager();
    TweenManager::BusyScope busy(manager);
    // With its target gone the tween is killed and never completed, even if completion was asked
    // for.
    if (!manager.TargetAlive(*r)) {
        manager.KillRecord(*r, false);
        return;
    }
    if (complete && r->parent != kNoTweenSlot) {
        Log::Warningf(
            "Tween.Kill: {} is nested in a sequence, which decides when it completes; it "
            "is killed without completing",
            DescribeTween(*r));
        // Only the completion is dropped; the kill below still happens. Complete, in contrast,
        // leaves a nested tween untouched.
        complete = false;
    }
    if (complete) {
        manager.CompleteRecord(*r);
    } else {
        manager.KillRecord(*r, true);
    }
}

void TweenHandle::Complete() {
    TweenRecord* r = Record();
    if (!r || r->killed) return;
    if (r->parent != kNoTweenSlot) {
        Log::Warningf("Tween.Complete: {} is nested in a sequence; complete the sequence instead",
                      DescribeTween(*r));
        return;
    }
    TweenManager& manager = *Manager();
    TweenManager::BusyScope busy(manager);
    manager.CompleteRecord(*r);
}

void TweenHandle::SetIdImpl(TweenId id) {
    if (TweenRecord* r = Record()) r->id = std::move(id);
}

void TweenHandle::SetTargetImpl(const Object* target) {
    TweenRecord* r = Record();
    if (!r) return;
    r->target = target;
    // An empty weak pointer and an expired one look alike, so this flag separates a tween that
    // never had a target from one whose target was destroyed.
    r->hasTarget = target != nullptr;
    r->life = target ? target->Life() : std::weak_ptr<const LifeToken>();
}

void TweenHandle::SetDelayImpl(float seconds) {
    TweenRecord* r = Record();
    if (!r) return;
    // Once the wait has begun to count or the tween has started, a new delay is refused.
    if (r->initialized || r->delayElapsed > 0) {
        Log::Warningf("Tween.SetDelay: {} has already started; the delay is ignored",
                      DescribeTween(*r));
        return;
    }
    // Negative numbers, infinities and NaN all fail this test and become 0.
    if (!(std::isfinite(seconds) && seconds >= 0)) {
        Log::Warningf(
            "Tween.SetDelay: the delay {} of {} must be a finite number of seconds, 0 or "
            "more; 0 is used",
            seconds, DescribeTween(*r));
        seconds = 0;
    }
    r->delay = seconds;
    Manager()->MarkDirty(*r);
}

void TweenHandle::SetLoopsImpl(int loops, LoopType type) {
    TweenRecord* r = Record();
    if (!r) return;
    // The order of these corrections matters: -5 first becomes -1, and for a nested tween that -1
    // then becomes 1, with a warning for each step. 0 turns into 1 silently.
    if (loops < -1) {
        Log::Warningf("Tween.SetLoops: {} loops for {}; -1 (endless) is used", loops,
                      DescribeTween(*r));
        loops = -1;
    }
    if (loops == 0) loops = 1;
    if (loops < 0 && r->parent != kNoTweenSlot) {
        Log::Warningf("Tween.SetLoops: {} is nested in a sequence, where endless loops play once",
                      DescribeTween(*r));
        loops = 1;
    }
    r->loops = loops;
    r->loopType = type;
    Manager()->MarkDirty(*r);
}

void TweenHandle::SetUpdateImpl(bool realTime) {
    TweenRecord* r = Record();
    if (!r) return;
    if (r->parent != kNoTweenSlot) {
        Log::Warningf(
            "Tween.SetUpdate: {} is nested in a sequence and follows its clock; set it "
            "on the sequence",
            DescribeTween(*r));
        return;
    }
    r->realTime = realTime;
}

void TweenHandle::SetCallbackImpl(Callback which, TweenCallback callback) {
    TweenRecord* r = Record();
    if (!r) return;
    switch (which) {
        // There is one callback of each kind, so setting another replaces the earlier one and an
        // empty one clears it.
        case Callback::Start: r->onStart = std::move(callback); break;
        case Callback::Update: r->onUpdate = std::move(callback); break;
        case Callback::StepComplete: r->onStepComplete = std::move(callback); break;
        case Callback::Complete: r->onComplete = std::move(callback); break;
        case Callback::Kill: r->onKill = std::move(callback); break;
    }
}

void TweenHandle::SetPausedImpl(bool paused) {
    TweenRecord* r = Record();
    if (!r) return;
    if (r->parent != kNoTweenSlot) {
        Log::Warningf("Tween.{}: {} is nested in a sequence; pause or play the sequence instead",
                      paused ? "Pause" : "Play", DescribeTween(*r));
        return;
    }
    r->paused = paused;
}

void TweenHandle::SetEaseImpl(Ease ease) {
    // Unlike the delay or the speed setting, the ease is accepted even after the tween has
    // started.
    if (TweenRecord* r = Record()) r->ease = ease;
}

void TweenHandle::SetSpeedBasedImpl(bool speedBased) {
    TweenRecord* r = Record();
    if (!r) return;
    if (std::holds_alternative<PunchTrack>(r->body.value) ||
        std::holds_alternative<ShakeTrack>(r->body.value)) {
        Log::Warningf(
            "Tween.SetSpeedBased: {} is a punch or a shake, which has no distance to "
            "cover; it stays duration-based",
            DescribeTween(*r));
        return;
    }
    if (r->initialized) {
        Log::Warningf("Tween.SetSpeedBased: {} has already started; ignored", DescribeTween(*r));
        return;
    }
    r->speedBased = speedBased;
    // Starts again from the number originally kept in durationOrSpeed, so switching the flag back
    // and forth before the start leaves no derived length behind.
    r->duration = r->durationOrSpeed;
    Manager()->MarkDirty(*r);
}

void TweenHandle::AddImpl(int placement, float time, const TweenHandle& tween) {
    // The sequence's own slot goes along with its record, which the interval and callback calls
    // below do not need. The added tween is passed as a handle, not yet looked up.
    if (TweenRecord* r = Record()) Manager()->AddTween(*r, slot_, placement, time, tween);
}

void TweenHandle::AddIntervalImpl(float seconds, bool prepend) {
    if (TweenRecord* r = Record()) Manager()->AddInterval(*r, seconds, prepend);
}

void TweenHandle::AddCallbackImpl(int placement, float time, TweenCallback callback) {
    // On a dead handle the callback is discarded without being run.
    if (TweenRecord* r = Record()) Manager()->AddCallback(*r, placement, time, std::move(callback));
}

}  // namespace rg::platform
