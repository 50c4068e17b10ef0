/*
 * Spreads pooled markers along a rail, adds a fixed end marker and slides an icon between them.
 * Setup must run first for each level, since it fills the list that MoveToNextCheckpoint indexes.
 * The two share one tween id, through which either can stop the slide under way.
 */
#include "ui/TrainProcessUi.h"

#include "core/TweenID.h"

#include "platform/Log.h"
#include "platform/tween/TransformTweens.h"

namespace rg {

using platform::Log;
using platform::Transform;

void TrainProcessUi::Setup(int checkpointCount) {
    // The old markers go back to the pool first, so the loop below can take them again.
    ReturnAllToPool();
    allCheckpoints.clear();
    const int n = checkpointCount > 0 ? checkpointCount : 0;
    for (int i = 0; i < n; ++i) {
        Transform* marker = GetObjPossibleLocal();
        if (!marker) continue;  // the pool has said why
        allCheckpoints.emplace_back(*marker);
        // The rail is cut into n equal steps and marker n itself is left out: with n = 2 the
        // markers stand at -300 and 0. For n = 0 the loop body, and so the division, does not run.
        const float x = lengthRails / static_cast<float>(n) * static_cast<float>(i) + startPos;
        marker->SetLocalPosition({x, 0, 0});
    }
    if (Transform* end = lastCheckPoint.Get()) {
        allCheckpoints.emplace_back(*end);
    } else {
        Log::Errorf("TrainProcessUi.Setup: {}: lastCheckPoint is not set; the level's end has no marker",
                    gameObject().Name());
    }

    // Stopped before the icon is placed, or the old slide would pull it away from the start again.
    scene().tweens().Kill(TweenID::TrainUIMoveToNextCheckpoint);
    if (Transform* icon = train.Get()) {
        icon->SetLocalPosition({startPos, 0, 0});
        icon->SetAsLastSibling();
    } else {
        Log::Errorf("TrainProcessUi.Setup: {}: train is not set; no icon to put at the start", gameObject().Name());
    }
}

void TrainProcessUi::MoveToNextCheckpoint(int nextCheckpointIndex, float moveDur) {
    Transform* icon = train.Get();
    if (!icon) {
        Log::Errorf("TrainProcessUi.MoveToNextCheckpoint: {}: train is not set", gameObject().Name());
        return;
    }
    const Transform* marker = nextCheckpointIndex >= 0 &&
                                      nextCheckpointIndex < static_cast<int>(allCheckpoints.size())
                                  ? allCheckpoints[static_cast<std::size_t>(nextCheckpointIndex)].Get()
                                  : nullptr;
    // A bad index returns before the Kill below, so a slide under way carries on.
    if (!marker) {
        Log::Errorf("TrainProcessUi.MoveToNextCheckpoint: {}: no marker {} (the level has markers 0 to {}); "
                    "the icon stays",
                    gameObject().Name(), nextCheckpointIndex, static_cast<int>(allCheckpoints.size()) - 1);
        return;
    }
    // One slide at a time: a new ride leg replaces what is left of the last one.
    scene().tweens().Kill(TweenID::TrainUIMoveToNextCheckpoint);
    // The target is a world x, unlike the local x used in Setup.
    platform::tweens::DOMoveX(scene().tweens(), *icon, marker->Position().x, moveDur)
        .SetEase(platform::Ease::Linear)
        .SetId(TweenID::TrainUIMoveToNextCheckpoint);
}

}  // namespace rg
