/*
 * Shows a damage number in two tween sequences. The label is claimed from the pool, given a place
 * in the stack and set there transparent at zero size before the rise is built, because the
 * tween's end height comes from that start. When the rise and its pause end, a fade-out follows,
 * and its completion switches the label off, which frees it for the pool.
 */
#include "pools/DamageTextActivePooling.h"

#include "pools/TextMotion.h"

#include "platform/Random.h"
#include "platform/tween/TransformTweens.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

namespace rg {

using platform::Ease;
using platform::TweenManager;
using platform::Vector3;
namespace tweens = platform::tweens;

namespace {

// Shrinks to half, sinks 1 unit below where it is now and fades out, then switches it off.
void FadeOut(TweenManager& manager, WorldText& label, float duration) {
    platform::Transform& t = label.transform();
    manager.NewSequence()
        .Append(DOFade(manager, label, 0.0f, duration).SetEase(Ease::InSine))
        .Join(tweens::DOScale(manager, t, 0.5f, duration).SetEase(Ease::InSine))
        .Join(tweens::DOMoveY(manager, t, t.Position().y - 1.0f, duration).SetEase(Ease::InSine))
        .SetTarget(&label)
        .OnComplete(SwitchOff(label));
}

}  // namespace

void DamageTextActivePooling::Show(Vector3 point, int damage, bool isWithCrit, float originOffsetY) {
    WorldText* label = GetObjPossible();
    if (!label) return;
    StopMotion(*label);
    const float rise = isWithCrit ? 1.2f : 1.0f;
    const float size = isWithCrit ? 1.6f : 1.0f;
    const float duration = durationMove;
    // Highest start whose risen number still clears the ceiling.
    const float highest = ceilingY - rise - label->fontSize * label->lineSpacing * size / 2;

    // Clamped before stacking, so hits above the limit share one height and can stack together.
    const platform::Vector2 anchor{point.x, std::min(point.y + originOffsetY, highest)};
    const double now = time().GameTime();
    // The place is held for 0.9 s at the default timings, the rise plus the pause, so a newer
    // number may take it while this one fades out.
    const LabelStack::Placement placed = stack_.Place(*label, anchor, now, now + duration + delayInactive);
    if (WorldText* replaced = placed.replaced) {
        StopMotion(*replaced);
        replaced->gameObject().SetActive(false);
    }
    // Near the ceiling the stack grows downward instead.
    const float y = anchor.y + placed.offset.y > highest ? anchor.y - placed.offset.y : anchor.y + placed.offset.y;
    platform::Transform& t = label->transform();
    // The random shift stays out of the anchor, so the stack still sees repeated hits on one point
    // as one spot.
    const Vector3 start{anchor.x + placed.offset.x + platform::Random::Range(-0.3f, 0.3f), y, point.z};
    t.SetPosition(start);
    t.SetLocalScale({0, 0, 0});
    label->text = fmt::format("-{}", damage);
    platform::Color color = isWithCrit ? critColor : platform::Color{1, 1, 1, 1};
    color.a = 0;
    label->color = color;

    TweenManager& manager = scene().tweens();
    platform::Ref<WorldText> ref(label);
    manager.NewSequence()
        .Append(DOFade(manager, *label, 1.0f, duration).SetEase(Ease::OutBack))
        .Join(tweens::DOScale(manager, t, size, duration).SetEase(Ease::OutBack))
        .Join(tweens::DOMoveY(manager, t, start.y + rise, duration).SetEase(Ease::OutBack))
        .AppendInterval(delayInactive)
        .SetTarget(label)
        .OnComplete([ref, duration] {
            // Built only now, so the sink starts from the risen height: a critical number starting
            // at y 2 peaks at 3.2 and ends at 2.2.
            if (WorldText* shown = ref.Get()) FadeOut(shown->scene().tweens(), *shown, duration);
        });
}

}  // namespace rg
