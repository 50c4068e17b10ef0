#pragma once
// The health bar of the train, the enemies and the bosses: an image that jumps to the new fill at
// once and one that follows it with a tween, and an optional number. An auto-deactive bar (the
// enemies') shows only while it changes; any bar hides once it has emptied.

#include "pools/WorldText.h"
#include "train/WorldFillImage.h"

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace rg {

class HealBar : public platform::Component {
public:
    int maxHp = 0;
    // Designer data.
    platform::Ref<WorldFillImage> hpImmediateImg;
    platform::Ref<WorldFillImage> hpFillImg;
    platform::Ref<WorldText> currentHpText;
    float durrationFillAmount = 0.35f;
    bool isAutoDeactive = false;

    void SetUp(int maxHp);
    void UpdateHpFill(int targetCurrentHp);

private:
    platform::TweenHandle followTween_;
};

}  // namespace rg
