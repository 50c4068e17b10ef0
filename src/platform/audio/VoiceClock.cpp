/*
 * Keeps a table of voices indexed by id and moves the playing ones forward when Advance is called.
 * Open hands out an id and Close returns it for reuse, so a voice must be open before Start has an
 * effect. Lookups go through Find: a closed or unknown id is ignored by the setters and reads as
 * not playing, at position 0.
 */
#include "platform/audio/VoiceClock.h"

#include <algorithm>
#include <cmath>

namespace rg::platform {

namespace {
// Frames of 1/120 s summed in floating point land a hair short of a clip's length.
constexpr double kTolerance = 1e-9;
}  // namespace

int VoiceClock::Open() {
    int id;
    if (!free_.empty()) {
        // Lowest free id first, so the mixer's channel count stays small.
        auto lowest = std::min_element(free_.begin(), free_.end());
        id = *lowest;
        free_.erase(lowest);
    } else {
        id = static_cast<int>(voices_.size());
        voices_.emplace_back();
    }
    voices_[static_cast<std::size_t>(id)] = Voice{};
    voices_[static_cast<std::size_t>(id)].open = true;
    return id;
}

void VoiceClock::Close(int voice) {
    // Find gives null for a voice already closed, so a second Close cannot list the id twice and
    // let two owners share it.
    if (Voice* v = Find(voice)) {
        *v = Voice{};
        free_.push_back(voice);
    }
}

bool VoiceClock::IsOpen(int voice) const { return Find(voice) != nullptr; }

const VoiceClock::Voice* VoiceClock::Find(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return nullptr;
    const Voice& v = voices_[static_cast<std::size_t>(voice)];
    return v.open ? &v : nullptr;
}

VoiceClock::Voice* VoiceClock::Find(int voice) {
    return const_cast<Voice*>(static_cast<const VoiceClock*>(this)->Find(voice));
}

void VoiceClock::Start(int voice, double length, float pitch, bool loop) {
    Voice* v = Find(voice);
    if (!v) return;
    v->playing = true;
    v->paused = false;
    v->loop = loop;
    v->position = 0;
    // A NaN length also ends up as 0, because the comparison inside max fails.
    v->length = std::max(0.0, length);
    // With a rate of zero or below, the position would never reach the end.
    v->rate = std::isfinite(pitch) && pitch > 0 ? pitch : 1.0;
}

void VoiceClock::Stop(int voice) {
    if (Voice* v = Find(voice)) {
        v->playing = false;
        v->paused = false;
        v->position = 0;
    }
}

void VoiceClock::SetPaused(int voice, bool paused) {
    if (Voice* v = Find(voice); v && v->playing) v->paused = paused;
}

void VoiceClock::SetLoop(int voice, bool loop) {
    if (Voice* v = Find(voice)) v->loop = loop;
}

bool VoiceClock::IsPlaying(int voice) const {
    const Voice* v = Find(voice);
    return v && v->playing && !v->paused;
}

bool VoiceClock::IsPaused(int voice) const {
    const Voice* v = Find(voice);
    return v && v->playing && v->paused;
}

bool VoiceClock::IsLooping(int voice) const {
    const Voice* v = Find(voice);
    return v && v->loop;
}

double VoiceClock::Position(int voice) const {
    const Voice* v = Find(voice);
    return v && v->playing ? v->position : 0;
}

void VoiceClock::Advance(double seconds) {
    // Written as a negation so that NaN counts as 0 too.
    if (!(seconds > 0)) seconds = 0;
    for (Voice& v : voices_) {
        if (!v.open || !v.playing || v.paused) continue;
        v.position += seconds * v.rate;
        if (v.position + kTolerance < v.length) continue;
        if (v.loop && v.length > 0) {
            // Keeps the overshoot so loops stay in time: 2.5 s into a 1 s clip becomes 0.5. A
            // position a hair under the length passes through fmod unchanged, so the next line
            // wraps it to 0.
            v.position = std::fmod(v.position, v.length);
            if (v.position + kTolerance >= v.length) v.position = 0;
        } else if (!v.loop) {
            v.playing = false;
            v.position = 0;
        } else {
            v.position = 0;  // an empty clip on loop plays silence until stopped
        }
    }
}

}  // namespace rg::platform
