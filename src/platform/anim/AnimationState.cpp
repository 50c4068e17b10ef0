#include "platform/anim/AnimationState.h"

#include "platform/RecyclingAllocator.h"

#include "platform/Log.h"

#include <algorithm>
#include <cmath>

namespace rg::platform {

namespace {

// Skeletons alive on this thread, which share the entry blocks.
std::size_t& LiveStates() {
    thread_local std::size_t live = 0;
    return live;
}

using EntryAllocator = RecyclingAllocator<TrackEntry>;

// Entries come and go with every animation change; their blocks are reused.
template <typename... Args>
std::shared_ptr<TrackEntry> NewEntry(Args&&... args) {
    return std::allocate_shared<TrackEntry>(EntryAllocator(), std::forward<Args>(args)...);
}

// Entry blocks stocked per skeleton: its current entry and one queued or being replaced. Most
// skeletons hold one at a time; the stock is for all of them together.
constexpr std::size_t kEntriesPerSkeleton = 2;

// Puts blocks on the free list until those in use and free reach `total`.
void StockEntries(std::size_t total) {
    const RecycledBlocks& blocks = EntryAllocator::Blocks();
    if (blocks.inUse + blocks.free >= total) return;
    // The free blocks are taken first, then new ones; all go on the free list when `made` ends.
    const std::size_t count = total - blocks.inUse;
    std::vector<std::shared_ptr<TrackEntry>> made;
    made.reserve(count);
    for (std::size_t i = 0; i < count; ++i) made.push_back(NewEntry(nullptr, nullptr, 0, false));
}

// Frame times summed in floating point land a hair short of an event's time; an occurrence this
// close ahead fires now, and the entry's time is moved up to it so it cannot fire twice.
constexpr double kTolerance = 1e-6;
// A tiny looping animation under a long frame would raise thousands of completions; beyond
// this many runs in one update the earlier ones are skipped silently.
constexpr long long kMaxRunsPerUpdate = 256;

// The track time at which `entry` ends its current run (its next loop end when looping).
double TrackComplete(const TrackEntry& entry) {
    // Track time counts on across loops, so a looping entry of length 2 at time 5 gives 2 *
    // (floor(2.5) + 1) = 6, and one exactly at 4 also gives 6. A one-shot past its end, or an
    // animation with no length, gives the present time, so a follower is due at once.
    const double length = entry.AnimationLength();
    const double time = entry.TrackTime();
    if (length > 0) {
        if (entry.Loop()) return length * (std::floor(time / length) + 1);
        if (time < length) return length;
    }
    return time;
}

}  // namespace

// ---- TrackEntry ---------------------------------------------------------------------------

TrackEntry::TrackEntry(std::shared_ptr<const SkeletonData> skeleton, const AnimationData* animation, int track,
                       bool loop)
    : skeleton_(std::move(skeleton)), animation_(animation), track_(track), loop_(loop) {}

const std::string& TrackEntry::AnimationName() const {
    static const std::string kNone;
    return animation_ ? animation_->name : kNone;
}

float TrackEntry::AnimationTime() const {
    const double length = AnimationLength();
    if (length <= 0) return 0;
    // At track time 5 with length 2, a loop reads 1 while a one-shot stays at 2.
    if (loop_) return static_cast<float>(std::fmod(trackTime_, length));
    return static_cast<float>(std::min(trackTime_, length));
}

void TrackEntry::Dispose() {
    done_ = true;
    Start.Clear();
    Interrupt.Clear();
    End.Clear();
    Complete.Clear();
    Event.Clear();
}

// ---- AnimationState -----------------------------------------------------------------------

AnimationState::AnimationState() { ++LiveStates(); }
AnimationState::~AnimationState() { --LiveStates(); }

void AnimationState::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    // Entries hold their own reference to the old data, so an End callback that runs after the
    // swap can still read it.
    ClearTracks();
    data_ = std::move(data);
}

std::string AnimationState::Describe() const {
    if (describe_) return describe_();
    return "Skeleton '" + (data_ ? data_->Name() : std::string("?")) + "'";
}

const AnimationData* AnimationState::Lookup(std::string_view name, int track) {
    if (track < 0 || track >= kMaxTracks) {
        Log::Errorf("{}: track {} does not exist (0 to {}); cannot play '{}'", Describe(), track, kMaxTracks - 1,
                    name);
        return nullptr;
    }
    if (!data_) {
        Log::Errorf("{}: has no skeleton data; cannot play '{}'", Describe(), name);
        return nullptr;
    }
    const AnimationData* animation = data_->FindAnimation(name);
    if (!animation) {
        const Entry current = GetCurrent(track);
        Log::Errorf("{}: no animation named '{}'; keeping '{}'", Describe(), name,
                    current ? current->AnimationName() : std::string("nothing"));
    }
    return animation;
}

AnimationState::Entry AnimationState::Detached() const {
    auto entry = NewEntry(data_, nullptr, 0, false);
    entry->done_ = true;
    return entry;
}

// The pointer is good only until tracks_ grows, which a callback can cause, so take it again after
// a Drain. An index out of range gives null even with `create`; SetAnimation and AddAnimation rely
// on Lookup having checked the index first.
AnimationState::Track* AnimationState::TrackAt(int track, bool create) {
    if (track < 0 || track >= kMaxTracks) return nullptr;
    if (track >= static_cast<int>(tracks_.size())) {
        if (!create) return nullptr;
        tracks_.resize(static_cast<std::size_t>(track) + 1);
    }
    return &tracks_[static_cast<std::size_t>(track)];
}

AnimationState::Entry AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const AnimationData* animation = Lookup(name, track);
    if (!animation) return Detached();
    DropQueue(track);
    auto entry = NewEntry(data_, animation, track, loop);
    SetCurrent(track, entry);
    return entry;
}

AnimationState::Entry AnimationState::SetAnimation(int track, std::string_view name) {
    // An unknown name passes false here and is logged once, by the Lookup in the other overload.
    const AnimationData* animation = data_ ? data_->FindAnimation(name) : nullptr;
    return SetAnimation(track, name, animation && animation->loop);
}

AnimationState::Entry AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const AnimationData* animation = Lookup(name, track);
    if (!animation) return Detached();
    auto entry = NewEntry(data_, animation, track, loop);
    Track& t = *TrackAt(track, true);
    if (!t.current) {
        entry->delay_ = std::max(0.0f, delay);
        SetCurrent(track, entry);
        return entry;
    }
    const TrackEntry& last = t.queue.empty() ? *t.current : *t.queue.back();
    entry->delay_ = delay > 0 ? delay : std::max(0.0, delay + TrackComplete(last));
    t.queue.push_back(entry);
    return entry;
}

AnimationState::Entry AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[static_cast<std::size_t>(track)].current;
}

int AnimationState::QueuedCount(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return 0;
    return static_cast<int>(tracks_[static_cast<std::size_t>(track)].queue.size());
}

void AnimationState::ClearTrack(int track) {
    Track* t = TrackAt(track, false);
    if (!t) return;
    DropQueue(track);
    // The track is emptied before End is raised, so an animation that a callback starts here is
    // kept.
    if (Entry old = std::exchange(t->current, nullptr)) Notify(Kind::End, old);
    Drain();
}

void AnimationState::ClearTracks() {
    for (int track = 0; track < static_cast<int>(tracks_.size()); ++track) ClearTrack(track);
}

void AnimationState::DropQueue(int track) {
    Track* t = TrackAt(track, false);
    if (!t || t->queue.empty()) return;
    // Queued entries never started, so they raise nothing; they are simply done.
    // Swapped with a kept buffer, so dropping and queueing again allocate nothing.
    std::vector<Entry> queue = std::move(dropped_);
    queue.clear();
    queue.swap(t->queue);
    for (const Entry& entry : queue) entry->Dispose();
    queue.clear();
    dropped_ = std::move(queue);
}

void AnimationState::SetCurrent(int track, const Entry& entry) {
    Track& t = *TrackAt(track, true);
    // The swap comes before the notices, so the old entry's Interrupt and End callbacks already
    // find the new entry through GetCurrent.
    Entry old = std::exchange(t.current, entry);
    if (old) {
        Notify(Kind::Interrupt, old);
        Notify(Kind::End, old);
    }
    Notify(Kind::Start, entry);
    Drain();
}

void AnimationState::Reserve() {
    StockEntries(kEntriesPerSkeleton * LiveStates());
    TrackAt(0, true)->queue.reserve(4);
    dropped_.reserve(4);  // swapped with a track's queue when it is dropped
    notices_.reserve(8);
}

void AnimationState::Notify(Kind kind, const Entry& entry, const AnimationEvent* event) {
    notices_.push_back({kind, entry, event});
}

void AnimationState::Drain() {
    // A callback that sets or queues an animation adds notices; this loop reaches them in turn
    // instead of raising them from inside the callback.
    if (draining_) return;
    draining_ = true;
    // A list read from the front and emptied at the end keeps its room for the next drain.
    for (std::size_t next = 0; next < notices_.size(); ++next) {
        Notice notice = std::move(notices_[next]);
        TrackEntry& entry = *notice.entry;
        switch (notice.kind) {
            case Kind::Start:
                entry.Start.Raise(entry);
                Start.Raise(entry);
                break;
            case Kind::Interrupt:
                entry.Interrupt.Raise(entry);
                Interrupt.Raise(entry);
                break;
            case Kind::End:
                entry.End.Raise(entry);
                End.Raise(entry);
                entry.Dispose();
                break;
            case Kind::Complete:
                entry.Complete.Raise(entry);
                Complete.Raise(entry);
                break;
            case Kind::Event:
                entry.Event.Raise(entry, *notice.event);
                Event.Raise(entry, *notice.event);
                break;
        }
    }
    notices_.clear();
    draining_ = false;
}

void AnimationState::Update(float delta) {
    // The negated test turns away NaN as well as zero and negative steps.
    if (!(delta > 0) || !std::isfinite(delta)) return;
    if (updating_) {
        Log::Warningf("{}: Update called from inside its own callback; ignored", Describe());
        return;
    }
    updating_ = true;
    // Tracks may be added by callbacks; those start moving at the next Update.
    const int count = static_cast<int>(tracks_.size());
    for (int track = 0; track < count; ++track) UpdateTrack(track, delta);
    updating_ = false;
}

void AnimationState::UpdateTrack(int track, double delta) {
    Entry entry = tracks_[static_cast<std::size_t>(track)].current;
    if (!entry) return;
    double step = delta * std::max(0.0f, entry->timeScale);
    if (entry->delay_ > 0) {
        const double waited = std::min(entry->delay_, step);
        entry->delay_ -= waited;
        step -= waited;
    }
    while (step > 0) {
        Track& t = tracks_[static_cast<std::size_t>(track)];
        const Entry next = t.queue.empty() ? nullptr : t.queue.front();
        const double from = entry->trackTime_;
        const double to = from + step;
        const bool switching = next && to + kTolerance >= next->delay_;
        const double until = switching ? std::max(from, next->delay_) : to;
        if (!Advance(track, entry, from, until)) return;
        if (!switching) return;

        // The rest of this update belongs to the entry that takes over.
        const double rest = std::max(0.0, to - entry->trackTime_);
        const double restSeconds = entry->timeScale > 0 ? rest / entry->timeScale : 0;
        std::vector<Entry>& queue = tracks_[static_cast<std::size_t>(track)].queue;
        queue.erase(queue.begin());
        next->delay_ = 0;
        SetCurrent(track, next);
        if (GetCurrent(track) != next) return;
        entry = next;
        step = restSeconds * std::max(0.0f, next->timeScale);
    }
}

bool AnimationState::Raise(int track, const Entry& entry, Kind kind, double at, const AnimationEvent* event) {
    // Set before the callbacks so that they read the occurrence's own time, not the end of the
    // step.
    entry->trackTime_ = std::max(entry->trackTime_, at);
    if (kind == Kind::Complete) ++entry->completedRuns_;
    Notify(kind, entry, event);
    Drain();
    return GetCurrent(track) == entry;
}

bool AnimationState::Advance(int track, const Entry& entry, double from, double to) {
    // Returns before fresh_ is taken, so an entry that has not moved yet still gets its time 0
    // events later.
    if (to <= from) return true;
    const bool fresh = std::exchange(entry->fresh_, false);
    // Occurrences in (from, to]; an entry's very first update also takes what sits at time 0.
    auto due = [&](double at) { return (at > from || (fresh && at == 0)) && at <= to + kTolerance; };
    const AnimationData& animation = *entry->animation_;
    const double length = animation.length;

    if (!entry->loop_ || length <= 0) {
        for (const AnimationEvent& e : animation.events) {
            if (due(e.time) && !Raise(track, entry, Kind::Event, e.time, &e)) return false;
        }
        // Without a length there is no end to cross, so completion is raised once, on the first
        // move, looping or not.
        const bool completes = length <= 0 ? fresh : due(length);
        if (completes && !Raise(track, entry, Kind::Complete, length)) return false;
    } else {
        long long first = static_cast<long long>(std::floor(from / length));
        // The tolerance matters at a loop's end. A step stopping a hair before 1.0 completes run 0
        // and moves the time to 1.0, so run 1's time 0 events must be taken now; the next step
        // would start at 1.0 and leave them out.
        const long long last = static_cast<long long>(std::floor((to + kTolerance) / length));
        // With `last` at 1000 the walk starts at run 744; completions skipped this way are not
        // added to completedRuns_ either.
        first = std::max(first, last - kMaxRunsPerUpdate);
        // For length 1 and a step from 0.9 to 2.1, run 0 gives its late events and the completion
        // at 1, run 1 gives everything, and run 2 gives its events up to 0.1.
        for (long long run = first; run <= last; ++run) {
            const double start = static_cast<double>(run) * length;
            for (const AnimationEvent& e : animation.events) {
                const double at = start + e.time;
                if (due(at) && !Raise(track, entry, Kind::Event, at, &e)) return false;
            }
            if (due(start + length) && !Raise(track, entry, Kind::Complete, start + length)) return false;
        }
    }
    entry->trackTime_ = std::max(entry->trackTime_, to);
    return true;
}

}  // namespace rg::platform
