/*
 * Runs the revival offer from the first pause to its outcome. Show resets the state and schedules
 * StartCountdown, which starts two tweens of equal length: one counts tempTime down and feeds
 * OnTick, the other empties the ring and calls Lose at its end. OnWatch pauses them and either
 * revives or resumes; OnClose goes straight to Lose. All of this shares the tween id
 * RevivalFillTime, so one call pauses, resumes or kills whatever is pending.
 */
#include "ui/Revival.h"

#include "core/GameManager.h"
#include "core/TweenID.h"
#include "services/AdsManager.h"
#include "services/AnalyticsService.h"
#include "ui/UiManager.h"
#include "ui/UiSound.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/tween/TweenManager.h"

#include <string>

namespace rg {

namespace {
using platform::Log;
using platform::Ref;
}  // namespace

void Revival::Wire() {
    // Both Start and Show call this, in whichever order they come. A second pass would add each
    // click handler twice and run Lose or the ad request twice per tap.
    if (wired_) return;
    wired_ = true;
    Ref<Revival> self(this);
    auto wire = [&](const Ref<platform::Button>& button, const char* field, void (Revival::*onClick)()) {
        platform::Button* target = button.Get();
        if (!target) {
            Log::Errorf("Revival on '{}': {} is not set", gameObject().Name(), field);
            return;
        }
        target->onClick.AddListener([self, onClick] {
            if (Revival* offer = self.Get()) (offer->*onClick)();
        });
    };
    wire(watchAdsButton, "watchAdsButton", &Revival::OnWatch);
    wire(closeButton, "closeButton", &Revival::OnClose);
}

void Revival::Show() {
    Wire();
    auto& tweens = scene().tweens();
    // Ends what is left of an earlier offer. Otherwise a repeated Show would have two countdowns
    // writing the same number and calling Lose twice.
    tweens.Kill(TweenID::RevivalFillTime);
    if (platform::Image* ring = circleFill.Get()) ring->fillAmount = 1;
    if (platform::Text* label = timeFillText.Get()) label->text = std::to_string(delayLoseTime);
    // Equal values keep OnTick silent until the number first changes: with 5 seconds the first
    // sound comes at 4.
    tempTime = oldValue = delayLoseTime;
    gameObject().SetActive(true);

    Ref<Revival> self(this);
    // The last argument makes the delay run on real time; with the game frozen it would otherwise
    // never end.
    tweens
        .DelayedCall(
            kStartDelay,
            [self] {
                if (Revival* offer = self.Get()) offer->StartCountdown();
            },
            true)
        .SetId(TweenID::RevivalFillTime);
}

void Revival::StartCountdown() {
    auto& tweens = scene().tweens();
    Ref<Revival> self(this);
    const float seconds = static_cast<float>(delayLoseTime);
    // Goes from the current tempTime to 0 in as many seconds as its start value, so the number
    // drops at about one a second. This tween only drives number and sound; it does not end the
    // offer.
    tweens
        .To<int>(
            this, [self] { return self ? self->tempTime : 0; },
            [self](int value) {
                if (Revival* offer = self.Get()) offer->tempTime = value;
            },
            0, seconds)
        .SetEase(platform::Ease::Linear)
        .SetUpdate(true)
        .SetId(TweenID::RevivalFillTime)
        .OnUpdate([self] {
            if (Revival* offer = self.Get()) offer->OnTick();
        });

    // Without a ring the second tween is still created, because its completion is what ends the
    // offer. It then just runs from 0 to 0 for the full time.
    platform::Image* ring = circleFill.Get();
    if (!ring) Log::Errorf("Revival on '{}': circleFill is not set; the offer still ends on time", gameObject().Name());
    Ref<platform::Image> ringRef(ring);
    // Linear over the same seconds as the number, so ring and number agree: after 2 of 5 seconds
    // the fill is 0.6.
    tweens
        .To<float>(
            ring, [ringRef] { return ringRef ? ringRef->fillAmount : 0.0f; },
            [ringRef](float fill) {
                if (platform::Image* image = ringRef.Get()) image->fillAmount = fill;
            },
            0.0f, seconds)
        .SetEase(platform::Ease::Linear)
        .SetUpdate(true)
        .SetId(TweenID::RevivalFillTime)
        .OnComplete([self] {
            if (Revival* offer = self.Get()) offer->Lose();
        });
}

void Revival::OnTick() {
    // Runs on each tween update but sounds once per change: with oldValue 4 and tempTime 3 it
    // plays the normal tick and stores 3, and the following updates stay silent until 2.
    if (tempTime != oldValue) {
        UiSound::Play(tempTime <= 0 ? SingleSoundFx::CountdownLast : SingleSoundFx::CountdownNormal);
        oldValue = tempTime;
    }
    if (platform::Text* label = timeFillText.Get()) label->text = std::to_string(tempTime);
}

void Revival::OnWatch() {
    UiSound::PlayTap();
    // Paused before the ad is requested, so the offer cannot be lost while the video plays. A tap
    // during the opening half second pauses that delay as well.
    scene().tweens().Pause(TweenID::RevivalFillTime);
    Ref<Revival> self(this);
    AdsManager::Instance().CheckAndShowVideoReward(
        [self] {
            Revival* offer = self.Get();
            if (!offer) return;
            offer->Hide();
            // The tweens are only paused at this point. Killing them keeps a later resume by id
            // from finishing a hidden offer with Lose.
            offer->scene().tweens().Kill(TweenID::RevivalFillTime);
            UiSound::Play(SingleSoundFx::ReviveSuccess);
            GameManager::Instance().RevivalSuccess();
            AnalyticsService::Instance().PushEventVersionAndLevel(AnalyticsEventID::LEVEL_REVIVE_, "");
        },
        [self] {
            // No video: the ring and the number go on from where they stopped.
            if (Revival* offer = self.Get()) offer->scene().tweens().Play(TweenID::RevivalFillTime);
        });
}

void Revival::OnClose() {
    UiSound::PlayTap();
    Lose();
}

void Revival::Lose() {
    // Comes first so that declining early also stops the ring, whose completion would call Lose a
    // second time.
    scene().tweens().Kill(TweenID::RevivalFillTime);
    // The result screen's tweens run on game time.
    time().SetTimeScale(1);
    UiManager& ui = UiManager::Instance();
    if (WinPopup* result = ui.winPopup.Get()) {
        result->Show(false);
    } else {
        Log::Error("Revival: UiManager.winPopup is not set; the lose screen cannot show");
    }
    // Done even when the result screen is missing. A barrier left up would go on swallowing every
    // touch.
    ui.DisableBarrier();
    Hide();
}

// Changes visibility only. Tweens and time scale are left to the callers, and both of them kill
// the tweens themselves.
void Revival::Hide() { gameObject().SetActive(false); }

}  // namespace rg
