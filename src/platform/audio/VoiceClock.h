#pragma once
// The playback clock of every voice: where each one is in its clip and whether it still plays.
// It moves only when advanced (once a frame, by the frame's real time), so timing depends on the
// frames alone: deterministic headless, and the same for every backend.

#include <cstddef>
#include <vector>

namespace rg::platform {

class VoiceClock {
public:
    // Room for the voices a busy scene has at once, so the first plays of a fight take no block.
    VoiceClock() {
        voices_.reserve(kVoicesAhead);
        free_.reserve(kVoicesAhead);
    }

    int Open();
    void Close(int voice);
    bool IsOpen(int voice) const;

    // `length` in seconds; `pitch` scales how fast the voice moves through it.
    void Start(int voice, double length, float pitch, bool loop);
    void Stop(int voice);
    void SetPaused(int voice, bool paused);
    void SetLoop(int voice, bool loop);

    // Playing and not paused.
    bool IsPlaying(int voice) const;
    bool IsPaused(int voice) const;
    bool IsLooping(int voice) const;
    double Position(int voice) const;

    void Advance(double seconds);

    // One past the highest voice id ever opened.
    int Capacity() const { return static_cast<int>(voices_.size()); }

private:
    static constexpr std::size_t kVoicesAhead = 64;

    struct Voice {
        bool open = false;
        bool playing = false;
        bool paused = false;
        bool loop = false;
        double position = 0;
        double length = 0;
        double rate = 1;
    };
    const Voice* Find(int voice) const;
    Voice* Find(int voice);

    std::vector<Voice> voices_;
    std::vector<int> free_;
};

}  // namespace rg::platform
