#pragma once
// The revival offer shown when the train breaks while the level's one revival is unused. The
// game is frozen (time scale 0), so everything here runs on real time: after half a second a
// ring empties and a number counts down from delayLoseTime to 0, with a tick at each change
// and a last tick at 0. Watching a rewarded video revives the train; a video that cannot be
// shown lets the countdown go on from where it stopped. Letting the ring run out, or declining,
// unfreezes the game and opens the lose layout of the result screen. Every tween and timed step
// carries the id "RevivalFillTime", so pressing watch pauses them all at once.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rg {

class Revival : public platform::Component {
public:
    static constexpr float kStartDelay = 0.5f;

    // Designer data.
    platform::Ref<platform::Image> circleFill;
    platform::Ref<platform::Text> timeFillText;
    platform::Ref<platform::Button> watchAdsButton;
    platform::Ref<platform::Button> closeButton;
    int delayLoseTime = 5;

    // State: the number shown and the one last ticked.
    int tempTime = 0;
    int oldValue = 0;

    // Starts the offer (the caller has frozen the game).
    void Show();

    void OnWatch();
    void OnClose();
    // The offer is over without a revival: the lose layout, the game running again.
    void Lose();

    void Start() override { Wire(); }

private:
    void Wire();
    void StartCountdown();
    void OnTick();
    void Hide();

    bool wired_ = false;
};

}  // namespace rg
