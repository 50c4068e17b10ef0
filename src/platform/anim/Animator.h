#pragma once
// A frame animator's stand-in: an ordered list of clips with their lengths (names may repeat, as
// in a controller whose states share clips) and a state played by name, each state playing the
// clip of the same name. It moves on game time, or on real time with UnscaledTime so a screen
// can open and close while the game is frozen. Whoever draws the object reads CurrentState()
// and NormalizedTime().
//
//   animator.clips = {{"Active", 0.25f}, {"Deactive", 0.2f}};
//   animator.updateMode = AnimatorUpdateMode::UnscaledTime;
//   animator.Play("Active");

#include "platform/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace rg::platform {

struct AnimatorClip {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
public:
    std::vector<AnimatorClip> clips;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1;

    const std::vector<AnimatorClip>& Clips() const { return clips; }
    // The last clip of that name, as a lookup walking the whole list finds it; null when none.
    const AnimatorClip* FindClip(std::string_view name) const;
    // Its length; 0 when no clip has the name.
    float ClipLength(std::string_view name) const;

    // Starts the state from `normalizedTime` (0 its start, 1 its end). An unknown state logs a
    // warning naming the object and keeps the current one; returns whether it started.
    bool Play(std::string_view state, float normalizedTime = 0);

    // Empty before the first Play.
    const std::string& CurrentState() const { return state_; }
    bool IsInState(std::string_view state) const { return state_ == state; }
    // Runs of the current clip so far: 0.5 halfway through the first, past 1 once a one-shot
    // has ended (it holds its last frame) or a loop has wrapped.
    float NormalizedTime() const;
    // Seconds since the state started, at the animator's speed.
    float StateTime() const { return static_cast<float>(time_); }
    bool IsFinished() const;

    void Update() override;

private:
    std::string state_;
    float length_ = 0;
    bool loop_ = false;
    double time_ = 0;
};

}  // namespace rg::platform
