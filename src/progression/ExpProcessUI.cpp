/*
 * Shows experience progress as the filled share of an image and the level as a label. A reset
 * stores the span to the next level and empties the image; later updates divide by that span and
 * tween the fill, so a reset has to come first for each level.
 */
#include "progression/ExpProcessUI.h"

#include "platform/Scene.h"
#include "platform/tween/TweenManager.h"

#include <string>
#include "core/Strings.h"

namespace rg {

void ExpProcessUI::ResetFill(int currentLevel, int toPassLevel) {
    // A tween left running would overwrite the zero set below.
    scene().tweens().Kill(kFillTweenId);
    expToPassLevel = toPassLevel;
    if (platform::Image* fill = expFillImg.Get()) fill->fillAmount = 0;
    if (platform::Text* label = levelText.Get()) label->text = Strings::Format("hud.train_level", currentLevel);
}

void ExpProcessUI::UpdateFill(float currentExp) {
    platform::Image* fill = expFillImg.Get();
    if (!fill) return;
    // A level with no span to the next (a flat experience table) reads full.
    const float target = expToPassLevel > 0 ? currentExp / static_cast<float>(expToPassLevel) : 1.0f;
    platform::Ref<platform::Image> image(fill);
    scene()
        .tweens()
        .To<float>(
            &fill->gameObject(), [image] { return image ? image->fillAmount : 0.0f; },
            [image](float v) {
                if (platform::Image* alive = image.Get()) alive->fillAmount = v;
            },
            target, kFillDuration)
        .SetEase(platform::Ease::Linear)
        .SetId(kFillTweenId);
}

}  // namespace rg
