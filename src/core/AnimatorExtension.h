#pragma once
// The length of an animator's clip by name, for timing a screen's open and close animations.
// When several clips share the name the last one in the animator's list wins; none gives 0.

#include <string_view>

namespace rg::platform {
class Animator;
}

namespace rg {

struct AnimatorExtension {
    static float LengAnimation(const platform::Animator& animator, std::string_view name);
    // With no animator, logs an error and returns 0.
    static float LengAnimation(const platform::Animator* animator, std::string_view name);
};

}  // namespace rg
