#pragma once
// Handles to the tweens and sequences a TweenManager runs. The manager owns every tween; a
// handle is a cheap copyable name for one (a slot and a generation). Every call on a handle
// whose tween has died, or whose manager is gone, is a safe no-op. Setters chain:
//
//   tweens.To(&enemy, getX, setX, 3.0f, 0.5f).SetEase(Ease::Linear).SetId("Move").OnComplete(f);
//
// A tween appended to a sequence is controlled by that sequence: its own pause, play, complete,
// update mode and the manager's by-id and by-target calls no longer reach it.

#include "platform/InlineFunction.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenId.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace rg::platform {

class Object;
class TweenManager;
struct TweenRecord;

// What tweens call back; kept inline so making a tween with a callback costs no heap block.
using TweenCallback = InlineFunction<void()>;

enum class LoopType : std::uint8_t {
    Restart,  // every run goes from the start value to the end value
    Yoyo,     // odd runs go back from the end to the start (the ease played backwards)
};

// Held strongly by the manager only, so handles learn when it is gone.
struct TweenManagerLink {
    TweenManager* manager = nullptr;
};

class TweenHandle {
public:
    TweenHandle() = default;

    // True from creation until the tween completes, is killed, or its target is destroyed.
    bool IsActive() const;
    // Active and not paused (a nested tween: active and its sequence playing).
    bool IsPlaying() const;
    // Seconds into the current run, or into all runs so far with includeLoops; delay excluded.
    float Elapsed(bool includeLoops = false) const;
    // One run in seconds; all runs with includeLoops (infinity when endless). A speed-based
    // tween reads 0 until it starts; a sequence reads what its layout knows so far.
    float Duration(bool includeLoops = false) const;
    int CompletedLoops() const;
    const TweenId& Id() const;

    // Kills the tween, first jumping to its end when `complete`. Fires OnKill.
    void Kill(bool complete = false);
    // Jumps to the end (an endless tween: the end of its current run): final value, OnUpdate,
    // OnStepComplete for each run left, OnComplete, then OnKill. Starts it first if needed.
    void Complete();

    // Same tween (same manager, slot and generation).
    friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
        return a.slot_ == b.slot_ && a.generation_ == b.generation_ &&
               !a.owner_.owner_before(b.owner_) && !b.owner_.owner_before(a.owner_);
    }

protected:
    enum class Callback : std::uint8_t { Start, Update, StepComplete, Complete, Kill };

    TweenHandle(std::weak_ptr<TweenManagerLink> owner, std::uint32_t slot, std::uint32_t generation)
        : owner_(std::move(owner)), slot_(slot), generation_(generation) {}

    // What the chained setters do; each is a no-op on a dead handle.
    void SetIdImpl(TweenId id);
    void SetTargetImpl(const Object* target);
    void SetDelayImpl(float seconds);
    void SetLoopsImpl(int loops, LoopType type);
    void SetUpdateImpl(bool realTime);
    void SetCallbackImpl(Callback which, TweenCallback callback);
    void SetPausedImpl(bool paused);
    void SetEaseImpl(Ease ease);
    void SetSpeedBasedImpl(bool speedBased);
    void AddImpl(int placement, float time, const TweenHandle& tween);
    void AddIntervalImpl(float seconds, bool prepend);
    void AddCallbackImpl(int placement, float time, TweenCallback callback);

private:
    friend class TweenManager;
    TweenManager* Manager() const;
    TweenRecord* Record() const;

    std::weak_ptr<TweenManagerLink> owner_;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// The setters shared by tweens and sequences; each returns the handle it was called on.
template <typename Self>
class TweenSetters : public TweenHandle {
public:
    TweenSetters() = default;

    // Text or number; the manager's Kill, Pause, Play and IsTweening find tweens by it.
    Self& SetId(TweenId id) {
        SetIdImpl(std::move(id));
        return Me();
    }
    // The engine object whose property changes. Only its identity and life are kept: once it is
    // destroyed the tween is killed silently (no callbacks) at the next update.
    Self& SetTarget(const Object* target) {
        SetTargetImpl(target);
        return Me();
    }
    // Seconds before the tween starts; its start value is read when the delay is over.
    Self& SetDelay(float seconds) {
        SetDelayImpl(seconds);
        return Me();
    }
    // true: runs on real time, unaffected by the time scale (pause screens, ads' countdowns).
    Self& SetUpdate(bool realTime) {
        SetUpdateImpl(realTime);
        return Me();
    }
    // Once, when the tween starts after its delay.
    Self& OnStart(TweenCallback f) {
        SetCallbackImpl(Callback::Start, std::move(f));
        return Me();
    }
    // After every step that changed the value.
    Self& OnUpdate(TweenCallback f) {
        SetCallbackImpl(Callback::Update, std::move(f));
        return Me();
    }
    // At the end of every run (loop).
    Self& OnStepComplete(TweenCallback f) {
        SetCallbackImpl(Callback::StepComplete, std::move(f));
        return Me();
    }
    // At the end of the last run. Inside a sequence: each time the sequence plays it through.
    Self& OnComplete(TweenCallback f) {
        SetCallbackImpl(Callback::Complete, std::move(f));
        return Me();
    }
    // When the tween dies: killed, or right after OnComplete. Not when its target was destroyed.
    // A nested tween dies with its sequence.
    Self& OnKill(TweenCallback f) {
        SetCallbackImpl(Callback::Kill, std::move(f));
        return Me();
    }
    Self& Pause() {
        SetPausedImpl(true);
        return Me();
    }
    Self& Play() {
        SetPausedImpl(false);
        return Me();
    }

protected:
    TweenSetters(std::weak_ptr<TweenManagerLink> owner, std::uint32_t slot,
                 std::uint32_t generation)
        : TweenHandle(std::move(owner), slot, generation) {}

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

// A tween of one value: a property, a jump, a punch or a shake.
class Tween final : public TweenSetters<Tween> {
public:
    Tween() = default;

    Tween& SetEase(Ease ease) {
        SetEaseImpl(ease);
        return *this;
    }
    // Runs: 0 and 1 mean one run, -1 endless (inside a sequence endless plays once).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart) {
        SetLoopsImpl(loops, type);
        return *this;
    }
    // The number given as duration becomes a speed in units per second; the duration is the
    // distance to the end value at the moment the tween starts (inside a sequence: when the
    // sequence reaches it) divided by that speed. Punches and shakes have no distance.
    Tween& SetSpeedBased(bool speedBased = true) {
        SetSpeedBasedImpl(speedBased);
        return *this;
    }

private:
    friend class TweenManager;
    Tween(std::weak_ptr<TweenManagerLink> owner, std::uint32_t slot, std::uint32_t generation)
        : TweenSetters(std::move(owner), slot, generation) {}
};

// A timeline of tweens, intervals and callbacks that plays as one tween. Items can be added
// until the sequence starts. The timeline is laid out lazily: a speed-based tween counts as 0 s
// until the sequence reaches it and it learns its distance; the items placed after it (appended,
// or joined to them) then move later by its duration, and the total grows accordingly.
class Sequence final : public TweenSetters<Sequence> {
public:
    Sequence() = default;

    // Runs: 0 and 1 mean one run, -1 endless; each run restarts from the beginning, rewinding
    // the nested tweens to their start values.
    Sequence& SetLoops(int loops) {
        SetLoopsImpl(loops, LoopType::Restart);
        return *this;
    }
    // At the end of everything added so far.
    Sequence& Append(const TweenHandle& tween) {
        AddImpl(kAppend, 0, tween);
        return *this;
    }
    // At the same time as the tween added last (appended, joined or inserted).
    Sequence& Join(const TweenHandle& tween) {
        AddImpl(kJoin, 0, tween);
        return *this;
    }
    // At `time` seconds from the sequence's start.
    Sequence& Insert(float time, const TweenHandle& tween) {
        AddImpl(kInsert, time, tween);
        return *this;
    }
    Sequence& AppendInterval(float seconds) {
        AddIntervalImpl(seconds, false);
        return *this;
    }
    // Moves everything added so far later by `seconds`.
    Sequence& PrependInterval(float seconds) {
        AddIntervalImpl(seconds, true);
        return *this;
    }
    Sequence& AppendCallback(TweenCallback f) {
        AddCallbackImpl(kAppend, 0, std::move(f));
        return *this;
    }
    Sequence& InsertCallback(float time, TweenCallback f) {
        AddCallbackImpl(kInsert, time, std::move(f));
        return *this;
    }

private:
    friend class TweenManager;
    static constexpr int kAppend = 0, kJoin = 1, kInsert = 2;
    Sequence(std::weak_ptr<TweenManagerLink> owner, std::uint32_t slot, std::uint32_t generation)
        : TweenSetters(std::move(owner), slot, generation) {}
};

}  // namespace rg::platform
