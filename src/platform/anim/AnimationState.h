#pragma once
// The animation player of one skeleton: tracks (the game uses track 0), each with a current
// entry and a queue. SetAnimation replaces the current entry at once; AddAnimation queues one to
// follow the last, taking over when that finishes its run (its next loop end for a looping one),
// or `delay` seconds after that one started when `delay` is positive. Update moves time on and
// raises, in time order, the events, completions and changes of entry; the entry's own
// callbacks run first, then the state's.
//
// Callbacks may set, queue or clear animations (also on the same track) and add or remove
// callbacks: a change made inside a callback takes effect at once, the replaced entry raises
// nothing more, and the new one starts moving at the next Update.
//
// An unknown animation name logs one error naming the skeleton and the name, keeps whatever
// plays, and returns a stand-in entry that never plays.

#include "platform/Signal.h"
#include "platform/anim/TrackEntry.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rg::platform {

class AnimationState {
public:
    using Entry = std::shared_ptr<TrackEntry>;
    static constexpr int kMaxTracks = 8;

    AnimationState();
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Room for the first track and a few notices, and entry blocks stocked for every skeleton
    // alive, taken ahead so animations set in play allocate nothing.
    void Reserve();
    // Replacing the data clears every track first.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    const std::shared_ptr<const SkeletonData>& Data() const { return data_; }
    // Names the skeleton in log lines ("Skeleton 'gun' on 'Gun'"); the data's name by default.
    void SetDescriber(std::function<std::string()> describe) { describe_ = std::move(describe); }

    Entry SetAnimation(int track, std::string_view name, bool loop);
    // With the animation's own loop flag from the data.
    Entry SetAnimation(int track, std::string_view name);
    Entry AddAnimation(int track, std::string_view name, bool loop, float delay = 0);

    // Null when the track plays nothing.
    Entry GetCurrent(int track) const;
    int QueuedCount(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    // `delta` seconds of the skeleton's time (already scaled by its time scale).
    void Update(float delta);

    Signal<TrackEntry&> Start;
    Signal<TrackEntry&> Interrupt;
    Signal<TrackEntry&> End;
    Signal<TrackEntry&> Complete;
    Signal<TrackEntry&, const AnimationEvent&> Event;

private:
    struct Track {
        Entry current;
        std::vector<Entry> queue;  // a few entries at most
    };
    enum class Kind { Start, Interrupt, End, Complete, Event };
    struct Notice {
        Kind kind;
        Entry entry;
        const AnimationEvent* event = nullptr;
    };

    std::string Describe() const;
    const AnimationData* Lookup(std::string_view name, int track);
    Entry Detached() const;
    Track* TrackAt(int track, bool create);
    void SetCurrent(int track, const Entry& entry);
    void DropQueue(int track);
    void UpdateTrack(int track, double delta);
    // Raises what happens to `entry` in (from, to]; false when a callback replaced it.
    bool Advance(int track, const Entry& entry, double from, double to);
    bool Raise(int track, const Entry& entry, Kind kind, double at, const AnimationEvent* event = nullptr);
    void Notify(Kind kind, const Entry& entry, const AnimationEvent* event = nullptr);
    void Drain();

    std::shared_ptr<const SkeletonData> data_;
    std::function<std::string()> describe_;
    std::vector<Track> tracks_;
    std::vector<Notice> notices_;
    std::vector<Entry> dropped_;
    bool draining_ = false;
    bool updating_ = false;
};

}  // namespace rg::platform
