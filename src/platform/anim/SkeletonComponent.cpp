/*
 * Advances the animation state by a scaled frame delta and reports what track 0 plays, which is
 * all a renderer needs to pick a pose.
 */
#include "platform/anim/SkeletonComponent.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

#include <fmt/format.h>

namespace rg::platform {

SkeletonComponent::SkeletonComponent() {
    state_.SetDescriber([this] {
        const auto& data = state_.Data();
        return fmt::format("Skeleton '{}' on '{}'", data ? data->Name() : std::string("(no data)"),
                           gameObject().Name());
    });
}

const std::string& SkeletonComponent::AnimationName() const {
    // Returned by reference, so the empty name has to outlive the call.
    static const std::string kNone;
    auto current = state_.GetCurrent(0);
    return current ? current->AnimationName() : kNone;
}

float SkeletonComponent::AnimationTime() const {
    auto current = state_.GetCurrent(0);
    return current ? current->AnimationTime() : 0.0f;
}

void SkeletonComponent::Update() {
    const float delta = unscaledTime ? time().UnscaledDeltaTime() : time().DeltaTime();
    // A negative or NaN scale counts as 0, so the state never receives a delta reversed by it.
    state_.Update(delta * (timeScale > 0 ? timeScale : 0.0f));
}

}  // namespace rg::platform
