/*
 * Keeps a clock for one named clip at a time: Play picks the clip and sets the clock, Update moves
 * it on, and the queries derive progress from it without changing anything.
 */
#include "platform/anim/Animator.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

#include <cmath>

namespace rg::platform {

const AnimatorClip* Animator::FindClip(std::string_view name) const {
    const AnimatorClip* found = nullptr;
    for (const AnimatorClip& clip : clips) {
        if (clip.name == name) found = &clip;
    }
    return found;
}

float Animator::ClipLength(std::string_view name) const {
    const AnimatorClip* clip = FindClip(name);
    return clip ? clip->length : 0.0f;
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    const AnimatorClip* clip = FindClip(state);
    if (!clip) {
        Log::Warningf("Animator on '{}': no state named '{}'; keeping '{}'", gameObject().Name(), state,
                      state_.empty() ? std::string("none") : state_);
        return false;
    }
    state_ = clip->name;
    // Length and loop flag are copied, so later edits to `clips` do not reach the playing state
    // until the next Play.
    length_ = std::isfinite(clip->length) && clip->length > 0 ? clip->length : 0.0f;
    loop_ = clip->loop;
    const float start = std::isfinite(normalizedTime) && normalizedTime > 0 ? normalizedTime : 0.0f;
    // Starting a 0.2 s clip at 0.5 sets the clock to 0.1 s.
    time_ = static_cast<double>(start) * length_;
    return true;
}

float Animator::NormalizedTime() const {
    if (state_.empty()) return 0;
    // A clip with no length counts as fully run, so a one-shot of this kind is finished at once.
    if (length_ <= 0) return 1;
    return static_cast<float>(time_ / length_);
}

bool Animator::IsFinished() const { return !state_.empty() && !loop_ && NormalizedTime() >= 1; }

void Animator::Update() {
    if (state_.empty()) return;
    const float delta = updateMode == AnimatorUpdateMode::UnscaledTime ? time().UnscaledDeltaTime() : time().DeltaTime();
    // Any other speed holds the clock where it is.
    if (std::isfinite(speed) && speed > 0) time_ += static_cast<double>(delta) * speed;
}

}  // namespace rg::platform
