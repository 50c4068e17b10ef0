/*
 * Freezes the game, counts down in a routine that waits on real time, then hides its object and
 * lets GameManager continue the game. Show and the routine both go through ShowNumber for the text
 * and the pop.
 */
#include "ui/CountdownPause.h"

#include "core/GameManager.h"
#include "ui/UiSound.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/tween/TransformTweens.h"

#include <string>

namespace rg {

void CountdownPause::Show() {
    time().SetTimeScale(0);
    ShowNumber(maxCountdown);
    // Ends a count under way, so two never run at once.
    StopAllRoutines();
    gameObject().SetActive(true);
    StartRoutine(CountDown());
}

platform::Routine CountdownPause::CountDown() {
    int current = maxCountdown;
    UiSound::Play(SingleSoundFx::CountdownNormal);
    for (;;) {
        co_await platform::WaitRealtime(1);
        // Tested after the wait, so the 1 also stays up for a full second; a maxCountdown of 0
        // still waits once.
        if (current <= 1) break;
        current -= 1;
        UiSound::Play(current < 2 ? SingleSoundFx::CountdownLast : SingleSoundFx::CountdownNormal);
        ShowNumber(current);
    }
    gameObject().SetActive(false);
    GameManager::Instance().ContinueGame();
}

void CountdownPause::ShowNumber(int value) {
    platform::Text* label = textMesh.Get();
    if (!label) return;
    label->text = std::to_string(value);
    // The pop runs on real time: the game is frozen while the count runs.
    platform::Transform* pop = popNode.Get();
    platform::Transform& node = pop ? *pop : label->transform();
    platform::TweenManager& tweens = scene().tweens();
    // A pop still running would fight the new one over the scale.
    tweens.KillTarget(&node);
    node.SetLocalScale({kPopScale, kPopScale, 1});
    platform::tweens::DOScale(tweens, node, platform::Vector3{1, 1, 1}, kPopSeconds)
        .SetEase(platform::Ease::OutBack)
        .SetUpdate(true);
}

}  // namespace rg
