// How tweens and sequences move through time: delays, start values, runs and loops, the
// lazy layout of sequences, and rewinding for restart loops.

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/tween/Interpolation.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenRecord.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace rg::platform {
namespace {

// Sets the value at eased progress `e`.
struct ApplyAt {
    float e;
    void operator()(std::monostate&) const {}
    void operator()(SequenceTrack&) const {}
    template <typename T>
    void operator()(PropertyTrack<T>& p) const {
        p.set(Interpolation::Lerp(p.start, p.end, e));
    }
    void operator()(JumpTrack& j) const {
        j.set(Interpolation::Jump(j.start, j.end, j.power, j.jumps, e));
    }
    void operator()(PunchTrack& p) const {
        p.set(p.start + Interpolation::PunchOffset(p.punch, p.legs, p.elasticity, e));
    }
    void operator()(ShakeTrack& s) const {
        Vector3 offset = Interpolation::PathOffset(s.points, e);
        // Snapping rounds the offset, not the value, so the shake still ends on the start.
        if (s.snapping) offset = {std::round(offset.x), std::round(offset.y), std::round(offset.z)};
        s.set(s.start + offset);
    }
};

// Waypoints of a shake: each turned about half a circle from the previous one, give or take
// `randomness` degrees, shrinking with fadeOut; the last is zero so the shake ends on the start.
// Into `points`, whose room is reused.
void ShakePoints(const ShakeTrack& s, float duration, std::vector<Vector3>& points) {
    const int legs = Interpolation::Legs(s.vibrato, duration);
    points.assign(static_cast<std::size_t>(legs), Vector3{});
    float angle = Random::Range(0.0f, 360.0f);
    for (int k = 0; k < legs - 1; ++k) {
        if (k > 0) angle = angle - 180.0f + Random::Range(-s.randomness, s.randomness);
        const float decay =
            s.fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(legs - 1) : 1.0f;
        const float radians = angle * math::Deg2Rad;
        const float z = s.strength.z != 0 ? s.strength.z * Random::Range(-1.0f, 1.0f) : 0.0f;
        points[static_cast<std::size_t>(k)] =
            Vector3{std::cos(radians) * s.strength.x, std::sin(radians) * s.strength.y, z} * decay;
    }
}

}  // namespace

void TweenManager::Advance(TweenRecord& r, double dt, bool toEnd) {
    if (r.delayElapsed < r.delay) {
        const double left = r.delay - r.delayElapsed;
        if (!toEnd && dt < left) {
            r.delayElapsed += dt;
            return;
        }
        r.delayElapsed = r.delay;
        dt = toEnd ? 0 : dt - left;
    }
    if (!r.initialized) {
        Initialize(r);
        if (r.killed) return;
    }
    if (r.IsSequence()) {
        AdvanceSequence(r, dt, toEnd);
    } else {
        AdvanceRun(r, dt, toEnd);
    }
}

void TweenManager::Initialize(TweenRecord& r) {
    r.initialized = true;
    std::visit(
        [&](auto& track) {
            using Track = std::decay_t<decltype(track)>;
            if constexpr (std::is_same_v<Track, SequenceTrack>) {
                Layout(track);
            } else if constexpr (!std::is_same_v<Track, std::monostate>) {
                track.start = track.get();
                if constexpr (std::is_same_v<Track, PunchTrack>) {
                    track.legs = Interpolation::Legs(track.vibrato, static_cast<float>(r.duration));
                } else if constexpr (std::is_same_v<Track, ShakeTrack>) {
                    // A list kept from a finished shake: the camera shakes on every hit.
                    if (track.points.capacity() == 0 && !sparePoints_.empty()) {
                        track.points = std::move(sparePoints_.back());
                        sparePoints_.pop_back();
                    }
                    ShakePoints(track, static_cast<float>(r.duration), track.points);
                } else {
                    if (r.speedBased)
                        r.duration =
                            SpeedDuration(r, Interpolation::Distance(track.start, track.end));
                }
            }
        },
        r.body.value);
    InvokeTweenCallback(r.onStart);
}

double TweenManager::SpeedDuration(const TweenRecord& r, float distance) const {
    if (r.durationOrSpeed > 0) return distance / r.durationOrSpeed;
    if (distance > 0)
        Log::Warningf("{}: speed-based with a speed of {}, which must be above 0; it ends at once",
                      DescribeTween(r), r.durationOrSpeed);
    return 0;
}

void TweenManager::AdvanceRun(TweenRecord& r, double dt, bool toEnd) {
    const bool endless = r.loops < 0;
    const double d = r.duration;
    const int before = r.completedLoops;
    bool finish = false;
    bool atRunEnd = false;
    if (toEnd || d <= 0) {
        // A zero-length endless tween ends one run per step rather than spinning forever.
        r.completedLoops = endless ? before + 1 : r.loops;
        r.loopTime = 0;
        finish = !endless || toEnd;
        atRunEnd = true;
    } else {
        r.loopTime += dt;
        if (r.loopTime >= d) {
            const double runs = std::floor(r.loopTime / d);
            if (!endless && before + runs >= r.loops) {
                r.completedLoops = r.loops;
                r.loopTime = 0;
                finish = true;
                atRunEnd = true;
            } else {
                const int k = static_cast<int>(std::min(runs, 1.0e6));
                r.completedLoops += k;
                r.loopTime = std::max(0.0, r.loopTime - k * d);
            }
        }
    }
    float t;
    if (atRunEnd) {
        const bool backward = r.loopType == LoopType::Yoyo && (r.completedLoops - 1) % 2 == 1;
        t = backward ? 0.0f : 1.0f;
    } else {
        const bool backward = r.loopType == LoopType::Yoyo && r.completedLoops % 2 == 1;
        const float p = static_cast<float>(r.loopTime / d);
        t = backward ? 1.0f - p : p;
    }
    Apply(r, t);
    if (r.killed) return;
    InvokeTweenCallback(r.onUpdate);
    for (int i = before; i < r.completedLoops && !r.killed; ++i)
        InvokeTweenCallback(r.onStepComplete);
    if (finish && !r.killed) {
        r.finished = true;
        InvokeTweenCallback(r.onComplete);
    }
}

void TweenManager::Apply(TweenRecord& r, float t) {
    std::visit(ApplyAt{EaseValue(r.ease, t)}, r.body.value);
}

// ---- sequences -----------------------------------------------------------------------------

void TweenManager::AdvanceSequence(TweenRecord& r, double dt, bool toEnd) {
    SequenceTrack& track = r.Track();
    const bool endless = r.loops < 0;
    if (toEnd) {
        ProcessItems(r, 0, true);
        if (r.killed) return;
        const int before = r.completedLoops;
        r.completedLoops = endless ? before + 1 : r.loops;
        r.loopTime = track.duration;
        InvokeTweenCallback(r.onUpdate);
        for (int i = before; i < r.completedLoops && !r.killed; ++i)
            InvokeTweenCallback(r.onStepComplete);
        if (r.killed) return;
        r.finished = true;
        InvokeTweenCallback(r.onComplete);
        return;
    }
    r.loopTime += dt;
    for (;;) {
        ProcessItems(r, r.loopTime, false);
        if (r.killed) return;
        const double d = track.duration;
        if (r.loopTime < d) break;
        // The run is over; finish what rounding may have left a hair short of its end.
        ProcessItems(r, d, true);
        if (r.killed) return;
        ++r.completedLoops;
        if (!endless && r.completedLoops >= r.loops) {
            r.loopTime = d;
            InvokeTweenCallback(r.onUpdate);
            if (r.killed) return;
            InvokeTweenCallback(r.onStepComplete);
            if (r.killed) return;
            r.finished = true;
            InvokeTweenCallback(r.onComplete);
            return;
        }
        InvokeTweenCallback(r.onStepComplete);
        if (r.killed) return;
        r.loopTime = d > 0 ? r.loopTime - d : 0;
        RewindItems(r);
        if (r.killed) return;
        if (d <= 0) break;  // a zero-length sequence plays one run per step
    }
    InvokeTweenCallback(r.onUpdate);
}

// Drives every item the sequence's run has reached by `time` (all of them with toEnd), in the
// order they were added, so an item never runs before the items its place depends on.
void TweenManager::ProcessItems(TweenRecord& r, double time, bool toEnd) {
    SequenceTrack& track = r.Track();
    if (track.dirty) Layout(track);
    // A started sequence takes no new items, so the list holds still during callbacks.
    for (std::size_t i = 0; i < track.items.size(); ++i) {
        SequenceItem& item = track.items[i];
        if (item.done || (!toEnd && time < item.start)) continue;
        const double local = time - item.start;
        if (item.kind == SequenceItem::Kind::Callback) {
            item.done = true;
            InvokeTweenCallback(item.callback);
            if (r.killed) return;
            continue;
        }
        if (item.kind == SequenceItem::Kind::Interval) {
            if (toEnd || local >= item.interval) item.done = true;
            continue;
        }
        TweenRecord* child = Find(item.slot, item.generation);
        if (!child || child->killed) {
            item.done = true;
            continue;
        }
        if (!TargetAlive(*child)) {
            KillRecord(*child, false);
            item.done = true;
            continue;
        }
        const bool knownBefore = SpanKnown(*child);
        const double spanBefore = Span(*child);
        const bool end = toEnd || (knownBefore && local >= spanBefore);
        Advance(*child, end ? 0 : local - item.reached, end);
        if (r.killed) return;
        item.reached = local;
        // A speed-based tween that just learnt its duration may already be over.
        if (!knownBefore && !child->killed && !child->finished && SpanKnown(*child) &&
            local >= Span(*child)) {
            Advance(*child, 0, true);
            if (r.killed) return;
        }
        if (child->killed || child->finished) item.done = true;
        // Items later in the list may sit after this one: place them again before reaching them.
        if (Span(*child) != spanBefore) track.dirty = true;
        if (track.dirty) Layout(track);
    }
}

// Places every item on the sequence's timeline. Append goes after everything before it, Join
// with the last tween item, Insert at its time; a later PrependInterval moves all of them.
void TweenManager::Layout(SequenceTrack& track) {
    const double prepended = track.prepended;
    double end = 0;
    double lastTweenStart = 0;
    bool hasTween = false;
    bool known = true;
    for (SequenceItem& item : track.items) {
        const double shift = prepended - item.prependedBefore;
        switch (item.placement) {
            case SequenceItem::Placement::Append: item.start = std::max(end, prepended); break;
            case SequenceItem::Placement::Join:
                item.start = hasTween ? lastTweenStart : shift;
                break;
            case SequenceItem::Placement::Insert: item.start = item.insertTime + shift; break;
        }
        double span = item.interval;
        if (item.kind == SequenceItem::Kind::Tween) {
            if (TweenRecord* child = Find(item.slot, item.generation)) {
                span = Span(*child);
                known = known && SpanKnown(*child);
            }
            lastTweenStart = item.start;
            hasTween = true;
        }
        end = std::max(end, item.start + span);
    }
    track.duration = std::max(end, prepended);
    track.known = known;
    track.dirty = false;
}

double TweenManager::Span(TweenRecord& r) {
    double run = 0;
    if (r.IsSequence()) {
        SequenceTrack& track = r.Track();
        if (track.dirty) Layout(track);
        run = track.duration;
    } else if (r.DurationKnown()) {
        run = r.duration;
    }
    return r.delay + run * (r.loops < 0 ? 1 : r.loops);
}

bool TweenManager::SpanKnown(TweenRecord& r) {
    if (!r.IsSequence()) return r.DurationKnown();
    SequenceTrack& track = r.Track();
    if (track.dirty) Layout(track);
    return track.known;
}

// Back to the start of a run: nested tweens take their start values again, last item first,
// so that where several items change one value the earliest one's start wins.
void TweenManager::RewindItems(TweenRecord& r) {
    SequenceTrack& track = r.Track();
    for (std::size_t i = track.items.size(); i-- > 0;) {
        SequenceItem& item = track.items[i];
        item.done = false;
        item.reached = 0;
        if (item.kind != SequenceItem::Kind::Tween) continue;
        TweenRecord* child = Find(item.slot, item.generation);
        if (child && !child->killed) Rewind(*child);
    }
}

void TweenManager::Rewind(TweenRecord& r) {
    if (r.IsSequence()) {
        RewindItems(r);
    } else if (r.initialized && TargetAlive(r)) {
        Apply(r, 0);
    }
    r.delayElapsed = 0;
    r.loopTime = 0;
    r.completedLoops = 0;
    r.finished = false;
}

}  // namespace rg::platform
