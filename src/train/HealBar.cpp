/*
 * Drives a health bar with two fills: one jumps to the new level at once while the other slides
 * after it over durrationFillAmount. SetUp stores the maximum that UpdateHpFill divides by, so it
 * comes first. followTween_ holds the current slide or delayed hide, and both methods kill it
 * before starting over.
 */
#include "train/HealBar.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/tween/TweenManager.h"

#include <string>

namespace rg {

void HealBar::SetUp(int hp) {
    maxHp = hp;
    // Killed before the fills are reset, or a running slide would pull hpFillImg away from 1
    // again.
    followTween_.Kill();
    if (WorldFillImage* immediate = hpImmediateImg.Get()) immediate->fillAmount = 1;
    if (WorldFillImage* follow = hpFillImg.Get()) follow->fillAmount = 1;
    if (WorldText* label = currentHpText.Get()) label->text = std::to_string(maxHp);
    gameObject().SetActive(!isAutoDeactive);
}

void HealBar::UpdateHpFill(int targetCurrentHp) {
    const int target = targetCurrentHp < 0 ? 0 : targetCurrentHp;
    if (isAutoDeactive) gameObject().SetActive(true);
    // Before SetUp gives a maximum the bar reads empty.
    const float fill = maxHp > 0 ? static_cast<float>(target) / static_cast<float>(maxHp) : 0.0f;
    // With maxHp 200, a drop to 50 gives 0.25; a target of -5 was clamped to 0.
    if (WorldFillImage* immediate = hpImmediateImg.Get()) immediate->fillAmount = fill;
    if (WorldText* label = currentHpText.Get()) label->text = std::to_string(target);

    // A newer change takes over the follow fill, so an older tween's end cannot hide the bar
    // while the newer one is still moving.
    followTween_.Kill();
    // A bar without isAutoDeactive that was hidden at 0 returns through SetUp, not through a later
    // update.
    const bool hideAtEnd = target == 0 || isAutoDeactive;
    platform::Ref<HealBar> self(this);
    auto finish = [self, hideAtEnd] {
        if (HealBar* bar = self.Get(); bar && hideAtEnd) bar->gameObject().SetActive(false);
    };
    WorldFillImage* follow = hpFillImg.Get();
    if (!follow) {
        // With no follow image nothing slides, but hiding still waits the same time.
        followTween_ = scene().tweens().DelayedCall(durrationFillAmount, finish).SetTarget(this);
        return;
    }
    platform::Ref<WorldFillImage> image(follow);
    followTween_ = scene()
                       .tweens()
                       .To<float>(
                           follow, [image] { return image ? image->fillAmount : 0.0f; },
                           [image](float v) {
                               if (WorldFillImage* i = image.Get()) i->fillAmount = v;
                           },
                           fill, durrationFillAmount)
                       .OnComplete(finish);
}

}  // namespace rg
