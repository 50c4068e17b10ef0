#pragma once
// Internal to the tween module: the state of one tween or sequence, owned by TweenManager in a
// slot that a generation number guards. Game code never sees it; it holds handles.

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenId.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace rg::platform {

inline constexpr std::uint32_t kNoTweenSlot = std::numeric_limits<std::uint32_t>::max();

template <typename T>
struct PropertyTrack {
    InlineFunction<T()> get;
    InlineFunction<void(T)> set;
    T start{};
    T end{};
};

struct JumpTrack {
    InlineFunction<Vector3()> get;
    InlineFunction<void(Vector3)> set;
    Vector3 start, end;
    float power = 0;
    int jumps = 1;
};

struct PunchTrack {
    InlineFunction<Vector3()> get;
    InlineFunction<void(Vector3)> set;
    Vector3 start, punch;
    float elasticity = 1;
    int vibrato = 10;
    int legs = 2;  // fixed when the tween starts
};

struct ShakeTrack {
    InlineFunction<Vector3()> get;
    InlineFunction<void(Vector3)> set;
    Vector3 start, strength;
    float randomness = 90;
    int vibrato = 10;
    bool snapping = false;
    bool fadeOut = true;
    std::vector<Vector3> points;  // drawn when the tween starts
};

struct SequenceItem {
    enum class Kind : std::uint8_t { Tween, Interval, Callback };
    enum class Placement : std::uint8_t { Append, Join, Insert };

    Kind kind = Kind::Interval;
    Placement placement = Placement::Append;
    bool done = false;           // finished in the current run of the sequence
    double insertTime = 0;       // for Insert
    double prependedBefore = 0;  // the sequence's prepended total when the item was added
    double interval = 0;         // for Interval
    double start = 0;            // laid out
    double reached = 0;          // the item's local time the sequence has driven it to
    std::uint32_t slot = kNoTweenSlot;
    std::uint32_t generation = 0;
    TweenCallback callback;
};

struct SequenceTrack {
    std::vector<SequenceItem> items;
    double prepended = 0;
    double duration = 0;  // of one run, as laid out so far
    bool known = true;    // false while a speed-based tween in it has not started
    bool dirty = true;
};

struct TweenBody {
    std::variant<std::monostate, PropertyTrack<float>, PropertyTrack<int>, PropertyTrack<Vector2>,
                 PropertyTrack<Vector3>, PropertyTrack<Color>, JumpTrack, PunchTrack, ShakeTrack,
                 SequenceTrack>
        value;
};

struct TweenRecord {
    // Hot: read every frame.
    std::uint32_t generation = 0;
    std::uint32_t parent = kNoTweenSlot;  // the sequence that drives it
    bool live = false;
    bool killed = false;
    bool paused = false;
    bool finished = false;     // the last run ended (nested: in the current run of its sequence)
    bool initialized = false;  // start value read, OnStart fired
    bool realTime = false;
    bool speedBased = false;
    bool hasTarget = false;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    int loops = 1;  // 1 or more, or -1 for endless
    int completedLoops = 0;
    float delay = 0;
    float durationOrSpeed = 0;  // as given at creation
    double duration = 0;        // one run; a speed-based tween knows it once started
    double delayElapsed = 0;
    double loopTime = 0;  // into the current run
    std::weak_ptr<const LifeToken> life;
    TweenBody body;
    TweenCallback onUpdate;
    TweenCallback onStepComplete;
    // Cold.
    const Object* target = nullptr;  // identity only, never dereferenced
    TweenId id;
    TweenCallback onStart;
    TweenCallback onComplete;
    TweenCallback onKill;

    bool IsSequence() const { return std::holds_alternative<SequenceTrack>(body.value); }
    SequenceTrack& Track() { return std::get<SequenceTrack>(body.value); }
    bool DurationKnown() const { return !speedBased || initialized; }
};

// Calls a callback kept in a record. It is moved out for the call, so that the callback may
// replace itself or kill its own tween without destroying the function that is running.
inline void InvokeTweenCallback(TweenCallback& stored) {
    if (!stored) return;
    TweenCallback running = std::move(stored);
    stored = nullptr;
    running();
    if (!stored) stored = std::move(running);
}

// Names a record in messages: "tween 42", "sequence \"Fly\"", "a tween without id".
std::string DescribeTween(const TweenRecord& r);

}  // namespace rg::platform
