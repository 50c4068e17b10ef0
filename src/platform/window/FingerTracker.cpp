/*
 * Reduces many touches to one pointer by remembering the finger that went down first. A Down takes
 * the free slot, and that finger's Up or a Cancel frees it, so Downs and Ups alternate for the
 * caller.
 */
#include "platform/window/FingerTracker.h"

#include "platform/render/Screen.h"

namespace rg::platform {

Vector2 WindowToLogical(Vector2 windowPoint, Vector2 windowSize) {
    return Letterbox::Fit(windowSize.x, windowSize.y).WindowToLogical(windowPoint);
}

std::optional<PointerEvent> FingerTracker::Translate(PointerPhase phase, FingerId finger,
                                                     Vector2 normalized, Vector2 windowSize) {
    if (phase == PointerPhase::Down) {
        if (finger_) return std::nullopt;
        finger_ = finger;
    } else if (finger_ != finger) {
        // An empty finger_ equals no finger, so moves and lifts that arrive after a Cancel are
        // dropped as well.
        return std::nullopt;
    }
    last_ = WindowToLogical({normalized.x * windowSize.x, normalized.y * windowSize.y}, windowSize);
    if (phase == PointerPhase::Up) finger_.reset();
    return PointerEvent{phase, last_};
}

std::optional<PointerEvent> FingerTracker::Cancel() {
    if (!finger_) return std::nullopt;
    finger_.reset();
    return PointerEvent{PointerPhase::Up, last_};
}

}  // namespace rg::platform
