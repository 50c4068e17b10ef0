/*
 * Opens and closes a screen by playing a clip and setting a timer for the clip's length, after
 * which CallActived or CallClosed runs. Closing leaves the node active until its timer fires, so
 * the clip can be seen. Reopening cancels that pending timer by its id. Timer callbacks and the
 * button listener reach the screen through a Ref, which they test first.
 */
#include "ui/UIBase.h"

#include "core/AnimatorExtension.h"
#include "ui/UiSound.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/tween/TweenManager.h"

#include <string>

namespace rg {

namespace {
constexpr const char* kActiveState = "Active";
constexpr const char* kDeactiveState = "Deactive";
// The closing timer outlasts the clip a little, so its last frame shows before the screen goes.
constexpr float kCloseMargin = 0.1f;
}  // namespace

void UIBase::Awake() { Wire(); }

// Also called by the open, close and animation steps, so they do not depend on Awake having run;
// wired_ makes repeats free. An animator set beforehand is kept.
void UIBase::Wire() {
    if (wired_) return;
    wired_ = true;
    instanceId = gameObject().GetInstanceID();
    if (!animator) animator = GetComponent<platform::Animator>();
}

void UIBase::Start() {
    platform::Button* button = closeButton.Get();
    if (!button) return;
    platform::Ref<UIBase> self(this);
    button->onClick.AddListener([self] {
        UiSound::PlayTap();
        // Through the virtual slot, so a screen's own Close runs.
        if (UIBase* screen = self.Get()) screen->Close();
    });
}

float UIBase::RunAnim(std::string_view name, bool /*isOpen*/) {
    Wire();
    platform::Animator* clips = animator.Get();
    if (!clips) {
        if (!warnedNoAnimator_) {
            warnedNoAnimator_ = true;
            platform::Log::Errorf("UIBase on '{}': no animator to play '{}'; the screen opens and "
                                  "closes without animation",
                                  gameObject().Name(), name);
        }
        // A length of 0 still lets the callers set their timers, so the opened and closed calls
        // happen without an animator too.
        return 0;
    }
    clips->Play(name, 0);
    return AnimatorExtension::LengAnimation(*clips, name);
}

// The timers follow the animator's clock, so a clip on unscaled time and its timer end together
// even when game time is slowed or stopped.
bool UIBase::RunsOnRealTime() const {
    const platform::Animator* clips = animator.Get();
    return clips && clips->updateMode == platform::AnimatorUpdateMode::UnscaledTime;
}

platform::TweenId UIBase::CloseTimerId() const {
    // The instance id keeps screens apart: for id 42 this is "Deactive42", and killing it leaves
    // other screens' timers alone.
    return platform::TweenId(std::string(kDeactiveState) + std::to_string(instanceId));
}

void UIBase::Active() {
    gameObject().SetActive(true);
    ActiveAction();
}

void UIBase::ActiveAction() {
    Wire();
    platform::TweenManager& tweens = scene().tweens();
    // A screen opened again while it is closing stays open.
    tweens.Kill(CloseTimerId());
    const float length = RunAnim(kActiveState, true);
    platform::Ref<UIBase> self(this);
    tweens
        .DelayedCall(
            length,
            [self] {
                if (UIBase* screen = self.Get()) screen->CallActived();
            },
            RunsOnRealTime())
        .SetTarget(this);
}

void UIBase::Close() { CloseAction(); }

void UIBase::CloseAction() {
    Wire();
    const float length = RunAnim(kDeactiveState, false);
    platform::Ref<UIBase> self(this);
    scene()
        .tweens()
        .DelayedCall(
            length + kCloseMargin,
            [self] {
                if (UIBase* screen = self.Get()) screen->CallClosed();
                // The Ref is read again because CallClosed may have destroyed the screen.
                if (UIBase* screen = self.Get()) screen->gameObject().SetActive(false);
            },
            RunsOnRealTime())
        .SetId(CloseTimerId())
        .SetTarget(this);
}

}  // namespace rg
