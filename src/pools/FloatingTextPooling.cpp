/*
 * Shows rising labels as plain texts or damage numbers. Both go through Take, which claims a
 * label, finds its place in the stack and sets its text and colour; the tweens are built
 * afterwards because they read the position it set. The seconds passed to Take equal the length of
 * the motion, so a label keeps its stack place until it is switched off and free again.
 */
#include "pools/FloatingTextPooling.h"

#include "pools/TextMotion.h"

#include "platform/tween/TransformTweens.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

namespace rg {

using platform::Color;
using platform::Ease;
using platform::TweenManager;
using platform::Vector3;
namespace tweens = platform::tweens;

void FloatingTextPooling::Show(Vector3 point, int coinReward) {
    Show(point + Vector3{0, coinOffsetY, 0}, fmt::format("+{}<sprite=0>", coinReward));
}

void FloatingTextPooling::Show(Vector3 point, std::string content) {
    WorldText* label = Take(point, std::move(content), Color{1, 1, 1, 0}, 1.0f);
    if (!label) return;
    TweenManager& manager = scene().tweens();
    platform::Transform& t = label->transform();
    // The two fades add up to 1 s, the length of the separate move below, whose end switches the
    // label off. These lengths and the 1.0 passed to Take must change together.
    manager.NewSequence()
        .Append(DOFade(manager, *label, 0.8f, 0.8f).SetEase(Ease::OutBack))
        .Append(DOFade(manager, *label, 0.0f, 0.2f))
        .SetTarget(label);
    tweens::DOMoveY(manager, t, t.Position().y + 1.0f, 1.0f).OnComplete(SwitchOff(*label));
}

void FloatingTextPooling::Show(Vector3 point, int damage, bool isWithCrit) {
    Color color = isWithCrit ? critColor : Color{1, 1, 1, 1};
    color.a = 0;
    WorldText* label = Take(point, fmt::format("-{}", damage), color, 0.8f);
    if (!label) return;
    TweenManager& manager = scene().tweens();
    platform::Transform& t = label->transform();
    manager.NewSequence()
        .Append(DOFade(manager, *label, 1.0f, 0.8f).SetEase(Ease::Linear))
        .Join(tweens::DOScale(manager, t, isWithCrit ? 1.2f : 1.0f, 0.8f).SetEase(Ease::OutBack))
        .Join(tweens::DOMoveY(manager, t, t.Position().y + 1.0f, 0.8f).SetEase(Ease::Linear))
        .SetTarget(label)
        .OnComplete(SwitchOff(*label));
}

WorldText* FloatingTextPooling::Take(Vector3 point, std::string content, Color color, float seconds) {
    WorldText* label = GetObjPossible();
    if (!label) return nullptr;
    StopMotion(*label);
    // Every label rises 1 unit; its top must stay under the ceiling.
    const float highest = ceilingY - 1.0f - label->fontSize * label->lineSpacing * 0.6f;
    const platform::Vector2 anchor{point.x, std::min(point.y, highest)};
    const double now = time().GameTime();
    const LabelStack::Placement placed = stack_.Place(*label, anchor, now, now + seconds);
    // With every place on the spot taken, the stack gives up its oldest label, which is switched
    // off early and becomes free.
    if (WorldText* replaced = placed.replaced) {
        StopMotion(*replaced);
        replaced->gameObject().SetActive(false);
    }
    // With a limit of 3.3, an anchor at 3.2 and an offset of 0.4, the sum 3.6 is too high, so the
    // label goes to 2.8.
    const float y = anchor.y + placed.offset.y > highest ? anchor.y - placed.offset.y : anchor.y + placed.offset.y;
    label->transform().SetPosition({anchor.x + placed.offset.x, y, point.z});
    label->text = std::move(content);
    label->color = color;
    return label;
}

}  // namespace rg
