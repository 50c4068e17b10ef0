#pragma once
// The result screen at a level's end, in two layouts. Opening it credits the level's coins and
// its egg to the saved balance at once, in both layouts. The win layout counts the coins up,
// then slides a pointer back and forth over a scale of multiplier bands: the more-reward button
// stops it and, after a rewarded video, pays the multiplier under it (the balance already holds
// the coins once, so only the extra is added); the no-thanks button appears after a delay and
// leaves with the plain reward. The first win of the game (level 2 reached) grants the
// multiplier once without a video, pointed out by a hand loaded by key "HandGraphic". The lose
// layout offers a replay. Every exit goes through Close and the loading screen.
//
// Bands: the pointer's share of the scale in whole percent, truncated, divided by 20: 0-19 % is
// band 0, ... 80-99 % band 4, and exactly 100 % (the pointer at the end point, at every turn of
// the slide) band 5, so coinRates needs at least six entries.
//
// Not a UIBase: shown and hidden by switching its object. Buttons are wired on the first Show.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace rg {

class WinPopup : public platform::Component {
public:
    static constexpr const char* kHandGraphicKey = "HandGraphic";
    // Keys of the string table.
    static constexpr const char* kWinTitle = "win.title";
    static constexpr const char* kLoseTitle = "lose.title";
    static constexpr const char* kLoseRibbon = "lose.ribbon";
    static constexpr const char* kCoinIcon = "<sprite=1>";
    static constexpr const char* kEggIcon = "<sprite=2>";
    static constexpr float kCountUpSeconds = 0.7f;
    // The barrier holds the screen this long after a free multiplier, so the pay shows.
    static constexpr float kFreeRewardCloseDelay = 0.35f;
    // Where the hand's copy goes, from the more-reward button, in world units.
    static constexpr platform::Vector3 kHandOffset{1, -0.3f, 0};
    static constexpr int kLevelOfFreeReward = 2;

    // Designer data.
    platform::Ref<platform::Text> titleText;
    platform::Ref<platform::Text> lostCoinText;
    platform::Ref<platform::Text> lostEggText;
    std::vector<int> coinRates{2, 3, 5, 3, 2, 2};
    platform::Ref<platform::Transform> startPoint;
    platform::Ref<platform::Transform> endPoint;
    platform::Ref<platform::Transform> triangle;
    platform::Ref<platform::Text> lostCoinWithRateText;
    // Its first child is the video icon.
    platform::Ref<platform::Button> moreRewardButton;
    platform::Ref<platform::Button> noThankButton;
    float delayNothankButton = 2.0f;
    // The lower part of the win layout, shown when the count-up ends.
    platform::Ref<platform::GameObject> botObj;
    float triangleMoveDur = 1.0f;
    platform::Ref<platform::SkeletonGraphic> blueGun;
    platform::Ref<platform::SkeletonGraphic> yellowGun;
    platform::Ref<platform::GameObject> mainWin;
    platform::Ref<platform::GameObject> mainLose;
    platform::Ref<platform::GameObject> halo;
    platform::Ref<platform::ParticleEffect> winFx;
    platform::Ref<platform::Button> replayButton;

    // State.
    int lostCoin = 0;
    int currentRate = 0;
    bool isFreeMoreReward = false;
    platform::Ref<platform::GameObject> handGraphic;

    // Credits the level's coins and egg and shows the layout.
    void Show(bool isWin);
    // Leaves through the loading screen: `isFromLoading` replays the level, else ends at home.
    void Close(bool isFromLoading);

    void OnMoreReward();
    void OnNoThanks();
    void OnReplay();

    // The band of a pointer at `pointerX` on the scale from `startX` to `endX`; -1 when the two
    // ends coincide.
    static int BandAt(float pointerX, float startX, float endX);
    // currentRate for the pointer where it is now, and the multiplied label for `coins`.
    void ComputeRate(int coins);
    // The pointer's world x as last placed (kept here, so the band is read from the exact value
    // the slide reached, not from a transform round trip).
    float PointerX() const { return pointerX_; }
    void SetPointerX(float x);

    void Start() override { Wire(); }

private:
    void Wire();
    void SetUpWin(int coins);
    void SetUpLose(int coins);
    void CountUpDone();
    void StartPointerLoop();
    void ShowHand();
    void PayMultiplied();
    void SetShown(const platform::Ref<platform::GameObject>& object, bool shown);
    void SetVideoIconShown(bool shown);
    void PlayGuns(const char* animation);

    float pointerX_ = 0;
    bool wired_ = false;
    bool rateDataReported_ = false;
};

}  // namespace rg
