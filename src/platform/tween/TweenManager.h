#pragma once
// Runs the tweens and tween sequences of one scene. The scene owns it and calls Update once per
// frame in its tween phase (after routines) with the frame's game and real delta times. Tweens
// change any value through a getter and a setter: floats, whole numbers (rounded to nearest,
// halves to even), Vector2, Vector3 and Color, plus jumps, punches and shakes of a Vector3.
//
//   tweens.To(&transform, [&] { return x; }, [&](float v) { x = v; }, 5.0f, 0.3f)
//       .SetEase(Ease::OutBack).SetId("Fly").OnComplete([&] { Land(); });
//   tweens.NewSequence().AppendInterval(0.5f).AppendCallback([&] { Spawn(); }).SetId(42);
//
// Timing: a tween made now does its first step at the next Update (made inside a tween
// callback: at the Update after the current one). Its start value is read at that first step,
// or when its delay is over. Game-time tweens stand still while the game delta is 0.
//
// Callbacks may create, pause or kill any tween, themselves and all others included: a killed
// tween is only marked during the pass and its slot is reused after it. Kill fires OnKill; a
// completed tween fires OnComplete then OnKill. A tween whose target was destroyed dies silently.
// Destroying the manager drops every tween without callbacks.
//
// By-id and by-target calls reach the tweens and sequences run by the manager itself, not the
// tweens nested in a sequence, which follow their sequence.

#include "platform/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenId.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace rg::platform {

class Object;
struct SequenceItem;
struct SequenceTrack;
struct TweenRecord;

template <typename T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Color>;

template <typename T>
using TweenGetter = std::type_identity_t<InlineFunction<T()>>;
template <typename T>
using TweenSetter = std::type_identity_t<InlineFunction<void(T)>>;

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Advances every playing tween by its clock's delta: game time, or real time for tweens
    // with SetUpdate(true). Not to be called from inside a tween callback.
    void Update(float gameDeltaTime, float realDeltaTime);

    // Tweens the value behind getter/setter to `endValue` in `duration` seconds (or at that
    // speed with SetSpeedBased). The value type comes from `endValue`: 5 is a whole-number
    // tween, 5.0f a float one. `target` may be null.
    template <TweenValue T>
    Tween To(const Object* target, TweenGetter<T> getter, TweenSetter<T> setter, T endValue,
             float duration);
    template <TweenValue T>
    Tween To(TweenGetter<T> getter, TweenSetter<T> setter, T endValue, float duration) {
        return To<T>(nullptr, std::move(getter), std::move(setter), endValue, duration);
    }

    // To `endValue` in a straight line with `jumps` hops of height `jumpPower` added on y.
    Tween Jump(const Object* target, TweenGetter<Vector3> getter, TweenSetter<Vector3> setter,
               Vector3 endValue, float jumpPower, int jumps, float duration);
    // Swings out by `punch` and back around the start value, `vibrato` times a second, going
    // past the start by `elasticity` (0 to 1) of each swing; ends at the start value.
    Tween Punch(const Object* target, TweenGetter<Vector3> getter, TweenSetter<Vector3> setter,
                Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
    // Shakes around the start value up to `strength` per axis, `vibrato` times a second, each
    // shake turned up to `randomness` degrees from the opposite of the previous one; offsets
    // rounded to whole units with `snapping`, shrinking to zero with `fadeOut`. Ends at the start.
    Tween Shake(const Object* target, TweenGetter<Vector3> getter, TweenSetter<Vector3> setter,
                float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                bool snapping = false, bool fadeOut = true);
    // The same with one strength for x and y; z stays (the game is flat).
    Tween Shake(const Object* target, TweenGetter<Vector3> getter, TweenSetter<Vector3> setter,
                float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                bool snapping = false, bool fadeOut = true);

    // An empty sequence, run by the manager until it completes or is killed.
    Sequence NewSequence();
    // Calls `callback` after `delay` seconds (a sequence of an interval and the callback).
    Sequence DelayedCall(float delay, TweenCallback callback, bool realTime = false);

    // The by-id calls return how many tweens they reached; a "none" id reaches nothing.
    int Kill(const TweenId& id, bool complete = false);
    int Pause(const TweenId& id);
    int Play(const TweenId& id);
    // True while a tween with this id is active (paused ones too).
    bool IsTweening(const TweenId& id) const;

    int KillTarget(const Object* target, bool complete = false);
    int PauseTarget(const Object* target);
    int PlayTarget(const Object* target);
    bool IsTweeningTarget(const Object* target) const;

    int KillAll(bool complete = false);
    // Keeps room for `records` tweens and sequences at once, and item lists of `items` entries
    // for the sequences among them, so a fight within that allocates none.
    void Reserve(std::size_t records, std::size_t sequences, std::size_t items);
    // Keeps waypoint lists of `points` entries for `shakes` shakes at once (Interpolation::Legs
    // gives a shake's count).
    void ReserveShakes(std::size_t shakes, std::size_t points);
    // Active tweens and sequences run by the manager (nested tweens count with their sequence).
    int ActiveCount() const;

private:
    friend class TweenHandle;

    // Callbacks run inside one. When the outermost scope closes, the killed tweens are swept.
    class BusyScope {
    public:
        explicit BusyScope(TweenManager& manager) : manager_(manager) { ++manager_.busy_; }
        ~BusyScope() {
            if (--manager_.busy_ == 0) manager_.Sweep();
        }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        TweenManager& manager_;
    };

    struct Entry {
        std::uint32_t slot;
        std::uint32_t generation;
    };

    // Slots and records.
    TweenRecord& At(std::uint32_t slot) const;
    TweenRecord* Find(std::uint32_t slot, std::uint32_t generation) const;
    TweenRecord* Find(const TweenHandle& handle) const;
    TweenRecord& NewRecord(const Object* target, float duration, const char* where,
                           std::uint32_t& slot);
    Tween TweenFor(std::uint32_t slot);
    Sequence SequenceFor(std::uint32_t slot);
    void Sweep();
    void CollectForFree(std::uint32_t slot);
    bool TargetAlive(const TweenRecord& r) const;
    bool IsActive(const TweenRecord& r) const;
    bool IsPlaying(const TweenRecord& r) const;

    // Stepping.
    void Advance(TweenRecord& r, double dt, bool toEnd);
    void Initialize(TweenRecord& r);
    void AdvanceRun(TweenRecord& r, double dt, bool toEnd);
    void Apply(TweenRecord& r, float t);
    void AdvanceSequence(TweenRecord& r, double dt, bool toEnd);
    void ProcessItems(TweenRecord& r, double time, bool toEnd);
    void RewindItems(TweenRecord& r);
    void Rewind(TweenRecord& r);
    void Layout(SequenceTrack& track);
    void MarkDirty(TweenRecord& r);
    double Span(TweenRecord& r);
    bool SpanKnown(TweenRecord& r);
    double SpeedDuration(const TweenRecord& r, float distance) const;

    // Ending.
    void KillRecord(TweenRecord& r, bool callbacks);
    void CompleteRecord(TweenRecord& r);
    template <typename Pred, typename Op>
    int ForEachTop(Pred pred, Op op);

    // Sequence building.
    SequenceTrack* EditableTrack(TweenRecord& r, const char* where);
    void AddTween(TweenRecord& sequence, std::uint32_t sequenceSlot, int placement, float time,
                  const TweenHandle& tween);
    void AddInterval(TweenRecord& sequence, float seconds, bool prepend);
    void AddCallback(TweenRecord& sequence, int placement, float time,
                     TweenCallback callback);

    std::shared_ptr<TweenManagerLink> link_;
    std::vector<std::unique_ptr<TweenRecord[]>> blocks_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> pendingFree_;
    // Emptied item lists of freed sequences, for the next ones.
    static constexpr std::size_t kMaxSpareItemLists = 256;
    std::vector<std::vector<SequenceItem>> spareItems_;
    std::vector<std::vector<Vector3>> sparePoints_;  // waypoint lists of finished shakes
    std::vector<Entry> active_;  // made by the manager, in creation order; swept after each pass
    std::uint32_t slotCount_ = 0;
    int busy_ = 0;  // > 0 while callbacks may run; sweeping waits for 0
};

}  // namespace rg::platform
