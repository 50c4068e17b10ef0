/*
 * Looks a clip up by name; the pointer form deals with a missing animator and leaves the search to
 * the reference form.
 */
#include "core/AnimatorExtension.h"

#include "platform/Log.h"
#include "platform/anim/Animator.h"

namespace rg {

float AnimatorExtension::LengAnimation(const platform::Animator& animator, std::string_view name) {
    float length = 0;
    // The loop must not stop at a match, or the first clip would win.
    for (const platform::AnimatorClip& clip : animator.Clips()) {
        if (clip.name == name) length = clip.length;
    }
    return length;
}

float AnimatorExtension::LengAnimation(const platform::Animator* animator, std::string_view name) {
    if (!animator) {
        platform::Log::Errorf("AnimatorExtension.LengAnimation: no animator to read clip '{}' from",
                              name);
        return 0;
    }
    return LengAnimation(*animator, name);
}

}  // namespace rg
