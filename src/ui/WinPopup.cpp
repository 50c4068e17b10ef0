/*
 * Runs the result screen from opening to exit. Show stops what an earlier opening left running,
 * credits the coins and hands over to SetUpWin or SetUpLose. A win then advances through tween
 * callbacks: the count-up raises lostCoin, its end calls CountUpDone, and that starts the pointer
 * slide, whose updates refresh currentRate and the multiplied label. PayMultiplied reads both
 * values, so they must have settled before it runs. The button handlers all leave through Close,
 * which ends the running tweens before the loading screen opens.
 */
#include "ui/WinPopup.h"

#include "core/Common.h"
#include "core/GameManager.h"
#include "core/GamePrefs.h"
#include "core/SaveKeyName.h"
#include "core/Strings.h"
#include "core/TweenID.h"
#include "level/LevelManager.h"
#include "pools/EnemyPooling.h"
#include "services/AdsManager.h"
#include "services/AnalyticsService.h"
#include "ui/UiManager.h"
#include "ui/UiSound.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/assets/AssetLoader.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <string>

namespace rg {

namespace {

using platform::Log;
using platform::Ref;
using platform::Transform;
using platform::Vector3;

// A node's world position, with a UI node's layout brought up to date first.
Vector3 WorldOf(const Transform& node) {
    if (auto* rect = node.gameObject().GetComponent<platform::RectTransform>()) rect->UpdateLayout();
    return node.Position();
}

// Places a node at a world position; a UI node through its layout, so a fresh copy keeps it.
void SetWorld(Transform& node, Vector3 world) {
    if (auto* rect = node.gameObject().GetComponent<platform::RectTransform>()) {
        rect->SetWorldPosition(world);
    } else {
        node.SetPosition(world);
    }
}

// The number is followed directly by the sprite tag, with no space: 25 coins give "25" and then
// the coin's tag.
std::string WithIcon(int amount, const char* icon) { return std::to_string(amount) + icon; }

// The pool's instance may be null, in which case there is nothing to return. Both SetUpLose and
// Close call this.
void ReturnEnemies() {
    if (EnemyPooling* enemies = EnemyPooling::Instance()) enemies->ReturnAllToPool();
}

}  // namespace

// Start and Show both call this, and whichever comes first does the work. The flag keeps a second
// call from adding the listeners again, which would run a handler twice for one press. A button
// that is unset at that first call is logged and stays unwired.
void WinPopup::Wire() {
    if (wired_) return;
    wired_ = true;
    Ref<WinPopup> self(this);
    auto wire = [&](const Ref<platform::Button>& button, const char* field, void (WinPopup::*onClick)()) {
        platform::Button* target = button.Get();
        if (!target) {
            Log::Errorf("WinPopup on '{}': {} is not set", gameObject().Name(), field);
            return;
        }
        target->onClick.AddListener([self, onClick] {
            if (WinPopup* popup = self.Get()) (popup->*onClick)();
        });
    };
    wire(moreRewardButton, "moreRewardButton", &WinPopup::OnMoreReward);
    wire(noThankButton, "noThankButton", &WinPopup::OnNoThanks);
    wire(replayButton, "replayButton", &WinPopup::OnReplay);
}

void WinPopup::Show(bool isWin) {
    Wire();
    GameManager& game = GameManager::Instance();
    const int coins = game.coinLostInLevel;
    rateDataReported_ = false;

    auto& tweens = scene().tweens();
    // The count-up and the no-thanks delay carry this transform as their target; the pointer slide
    // carries the triangle instead and is reached by its id. Left alive, they would write old
    // amounts or bring up the no-thanks button in the new opening.
    tweens.KillTarget(&transform());
    tweens.Kill(TweenID::TriangleMoreRewardMove);
    if (platform::Button* noThanks = noThankButton.Get()) noThanks->gameObject().SetActive(false);
    SetShown(botObj, false);
    if (platform::GameObject* leftover = handGraphic.Get()) scene().Destroy(*leftover);

    // Credited now, in both layouts; only a multiplier's extra comes later.
    game.IncreaseCoinWithoutDisplay(coins);
    // The win layout's count-up starts from this field, so it has to be back at zero before
    // SetUpWin runs.
    lostCoin = 0;
    if (platform::Text* label = lostCoinText.Get()) label->text = WithIcon(0, kCoinIcon);
    gameObject().SetActive(true);

    if (platform::Text* label = lostEggText.Get()) {
        label->gameObject().SetActive(game.eggLostCount > 0);
        if (game.eggLostCount > 0) label->text = WithIcon(game.eggLostCount, kEggIcon);
    }
    if (game.eggLostCount > 0) game.IncreaseEggWithoutDisplay(1);

    if (isWin) {
        SetUpWin(coins);
    } else {
        SetUpLose(coins);
    }
}

// Decides whether the multiplier is free, shows the win parts and starts the count-up. The rest of
// the layout waits for CountUpDone.
void WinPopup::SetUpWin(int coins) {
    isFreeMoreReward = false;
    SetVideoIconShown(true);
    // The level has already moved on, so the first win of the game reads level 2.
    if (LevelManager::Instance().CurrentLevel() != kLevelOfFreeReward) {
        // A win read at any other level closes the free offer for good: at level 5, say, the key
        // becomes 1, and a later win at level 2 asks for the video like the others.
        GamePrefs::SetInt(SaveKeyName::FreeMoreRewardTutorial, 1);
    } else if (GamePrefs::GetInt(SaveKeyName::FreeMoreRewardTutorial, 0) == 0) {
        ShowHand();
        SetVideoIconShown(false);
        isFreeMoreReward = true;
    }

    PlayGuns("Win");
    if (platform::Button* more = moreRewardButton.Get()) {
        // The button's parent is switched, not the button alone, so whatever shares that row
        // appears and disappears with it. SetUpLose hides the same parent.
        if (Transform* row = more->transform().Parent()) row->gameObject().SetActive(true);
    }
    if (platform::Button* replay = replayButton.Get()) replay->gameObject().SetActive(false);
    SetShown(halo, true);
    SetShown(mainWin, true);
    SetShown(mainLose, false);

    if (platform::Text* title = titleText.Get()) title->text = Strings::Get(kWinTitle);
    if (platform::Text* label = lostCoinText.Get()) label->text = WithIcon(coins, kCoinIcon);

    if (platform::ParticleEffect* fx = winFx.Get()) {
        fx->gameObject().SetActive(true);
        fx->Play();
    }
    UiSound::Play(SingleSoundFx::Win);
    UiSound::Play(SingleSoundFx::Firework);
    AnalyticsService::Instance().PushEventVersionAndLevelWin(AnalyticsEventID::LEVEL_WIN_, "");

    // The pointer is put at the start before the first ComputeRate, so the label opens on band 0:
    // with the default rates, 50 coins read 100. The full amount is passed in because lostCoin is
    // still 0 here.
    if (Transform* start = startPoint.Get()) SetPointerX(WorldOf(*start).x);
    ComputeRate(coins);

    Ref<WinPopup> self(this);
    scene()
        .tweens()
        .To<int>(
            &transform(), [self] { return self ? self->lostCoin : 0; },
            [self](int value) {
                WinPopup* popup = self.Get();
                if (!popup) return;
                popup->lostCoin = value;
                if (platform::Text* label = popup->lostCoinText.Get()) label->text = WithIcon(value, kCoinIcon);
            },
            coins, kCountUpSeconds)
        .OnComplete([self] {
            if (WinPopup* popup = self.Get()) popup->CountUpDone();
        });
}

// Shows the lower part and sets the pointer moving. For the free multiplier it stops there, so the
// no-thanks button stays hidden and taking the reward is the way on. Otherwise that button follows
// after delayNothankButton seconds, on a timer tied to this transform so that the next Show can
// kill it.
void WinPopup::CountUpDone() {
    SetShown(botObj, true);
    StartPointerLoop();
    if (isFreeMoreReward) return;
    Ref<WinPopup> self(this);
    scene()
        .tweens()
        .DelayedCall(delayNothankButton,
                     [self] {
                         WinPopup* popup = self.Get();
                         if (!popup) return;
                         if (platform::Button* noThanks = popup->noThankButton.Get()) {
                             noThanks->gameObject().SetActive(true);
                         }
                     })
        .SetTarget(&transform());
}

// Builds an endless two-leg slide, start to end and back; with triangleMoveDur at 1 a round trip
// takes 2 seconds. Both legs animate pointerX_ and go through SetPointerX. The id lets
// OnMoreReward and Close pause the slide, and each update recomputes the band from the new
// position.
void WinPopup::StartPointerLoop() {
    Transform* pointer = triangle.Get();
    Transform* start = startPoint.Get();
    Transform* end = endPoint.Get();
    if (!pointer || !start || !end) {
        Log::Errorf("WinPopup on '{}': triangle, startPoint and endPoint must be set for the multiplier's pointer",
                    gameObject().Name());
        return;
    }
    // The ends are read once for the slide, whereas ComputeRate reads the markers afresh on each
    // update. Markers that move during the slide would therefore shift the bands but not the
    // pointer's turning points.
    const float startX = WorldOf(*start).x;
    const float endX = WorldOf(*end).x;
    Ref<WinPopup> self(this);
    auto get = [self] { return self ? self->pointerX_ : 0.0f; };
    auto set = [self](float x) {
        if (WinPopup* popup = self.Get()) popup->SetPointerX(x);
    };
    auto& tweens = scene().tweens();
    tweens.NewSequence()
        .Append(tweens.To<float>(pointer, get, set, endX, triangleMoveDur).SetEase(platform::Ease::InOutSine))
        .Append(tweens.To<float>(pointer, get, set, startX, triangleMoveDur).SetEase(platform::Ease::InOutSine))
        .SetLoops(-1)
        .SetId(TweenID::TriangleMoreRewardMove)
        .SetTarget(pointer)
        .OnUpdate([self] {
            if (WinPopup* popup = self.Get()) popup->ComputeRate(popup->lostCoin);
        });
}

// Only x changes; the triangle keeps its own height and depth. The value is stored even when there
// is no triangle, so ComputeRate still has a position to work from.
void WinPopup::SetPointerX(float x) {
    pointerX_ = x;
    if (Transform* pointer = triangle.Get()) {
        Vector3 at = WorldOf(*pointer);
        at.x = x;
        pointer->SetPosition(at);
    }
}

// With ends at -2 and 2, a pointer at 1 is at 75 %, which gives band 3. The signed span also
// allows a scale running right to left: from 2 to -2 the same pointer is at 25 %, band 1.
// Truncation goes toward zero, so a pointer slightly before the start still reads band 0.
int WinPopup::BandAt(float pointerX, float startX, float endX) {
    const float span = endX - startX;
    // Written as a negated comparison so that a span that is not a number is turned away as well
    // as a zero one.
    if (!(std::abs(span) > 0)) return -1;
    const float percent = 100.0f * (pointerX - startX) / span;
    // Converting an infinite or undefined value to int has no defined result, so it is stopped
    // before the cast.
    if (!std::isfinite(percent)) return -1;
    return static_cast<int>(percent) / 20;
}

// Picks the band under the pointer, turns it into an index that fits coinRates and writes the
// label. With the default rates, a pointer at 50 % is in band 2 with rate 5, so 40 coins read 200.
// If either marker is unset, band 0 is used.
void WinPopup::ComputeRate(int coins) {
    const Transform* start = startPoint.Get();
    const Transform* end = endPoint.Get();
    int band = 0;
    // This runs every frame of the slide: bad scene data is reported once per opening.
    const bool report = !rateDataReported_;
    if (start && end) {
        band = BandAt(pointerX_, WorldOf(*start).x, WorldOf(*end).x);
        if (band < 0) {
            if (report) {
                Log::Errorf("WinPopup on '{}': startPoint and endPoint share one x; the pointer reads band 0",
                            gameObject().Name());
            }
            // The local report was read before this flag changes, so a problem with coinRates
            // found further down in the same call is still logged.
            rateDataReported_ = true;
            band = 0;
        }
    }
    if (coinRates.empty()) {
        if (report) Log::Errorf("WinPopup on '{}': coinRates is empty; the multiplier reads 1", gameObject().Name());
        rateDataReported_ = true;
        currentRate = 0;
    } else {
        const int last = static_cast<int>(coinRates.size()) - 1;
        if (band > last) {
            if (report) {
                Log::Errorf("WinPopup on '{}': coinRates has {} entries, band {} needs {}; using the last",
                            gameObject().Name(), coinRates.size(), band, band + 1);
            }
            rateDataReported_ = true;
        }
        // Keeps currentRate a valid index whenever the list has entries: band 5 with only five
        // rates becomes 4. PayMultiplied indexes with it and does no range check of its own.
        currentRate = band < 0 ? 0 : (band > last ? last : band);
    }
    const int rate = coinRates.empty() ? 1 : coinRates[static_cast<std::size_t>(currentRate)];
    if (platform::Text* label = lostCoinWithRateText.Get()) label->text = WithIcon(SaturatingMultiply(coins, rate), kCoinIcon);
}

// Adds only the part beyond the coins credited in Show. With 40 coins and rate 5, Show gave 40 and
// this adds 160, which makes the 200 on the label. An empty coinRates counts as rate 1 and adds
// nothing.
void WinPopup::PayMultiplied() {
    const int rate = coinRates.empty() ? 1 : coinRates[static_cast<std::size_t>(currentRate)];
    // The balance holds lostCoin once already.
    GameManager::Instance().InCreaseCoin(SaturatingMultiply(rate - 1, lostCoin));
}

// Pausing the slide first also stops its updates, and with them currentRate, so the rate paid is
// the one the player saw when pressing. The paid path then waits for the video's callbacks; the
// free path pays at once and closes after a short delay.
void WinPopup::OnMoreReward() {
    UiSound::PlayTap();
    auto& tweens = scene().tweens();
    tweens.Pause(TweenID::TriangleMoreRewardMove);
    Ref<WinPopup> self(this);
    if (!isFreeMoreReward) {
        AdsManager::Instance().CheckAndShowVideoReward(
            [self] {
                if (WinPopup* popup = self.Get()) {
                    popup->PayMultiplied();
                    popup->Close(false);
                }
            },
            [self] {
                // No video: the pointer slides on and the screen stays.
                if (WinPopup* popup = self.Get()) popup->scene().tweens().Play(TweenID::TriangleMoreRewardMove);
            });
        return;
    }
    // The screen stays up for kFreeRewardCloseDelay after the payment. The barrier takes the
    // touches during that time, so a second press cannot pay again.
    UiManager::Instance().ShowBarrier();
    PayMultiplied();
    // Saved at the moment of payment; SetUpWin reads this key, so the free multiplier is not
    // offered a second time.
    GamePrefs::SetInt(SaveKeyName::FreeMoreRewardTutorial, 1);
    if (platform::GameObject* hand = handGraphic.Get()) scene().Destroy(*hand);
    handGraphic = nullptr;
    tweens.DelayedCall(kFreeRewardCloseDelay, [self] {
        WinPopup* popup = self.Get();
        if (!popup) return;
        popup->Close(false);
        // Restored after Close has hidden the screen, so the player does not see the video icon
        // return. The barrier goes last, once the popup's buttons are out of reach.
        popup->SetVideoIconShown(true);
        popup->isFreeMoreReward = false;
        UiManager::Instance().DisableBarrier();
    });
}

// The interstitial is requested only above the remote threshold: with a threshold of 3, level 3
// shows none and level 4 asks for one. After a win the level has already moved on, so the
// comparison uses the next level. The screen closes in either case.
void WinPopup::OnNoThanks() {
    UiSound::PlayTap();
    if (RemoteConfig* remote = AnalyticsService::Instance().remoteConfig.Get()) {
        if (remote->LevelStartShowInter() < LevelManager::Instance().CurrentLevel()) {
            AdsManager::Instance().CheckAndShowInterstitial(InterAdType::NoThankWinLose);
        }
    } else {
        Log::Error("WinPopup: AnalyticsService.remoteConfig is not set; no interstitial after no thanks");
    }
    Close(false);
}

// Unlike OnNoThanks, this requests the interstitial at any level, without consulting the remote
// threshold.
void WinPopup::OnReplay() {
    UiSound::PlayTap();
    AdsManager::Instance().CheckAndShowInterstitial(InterAdType::NoThankWinLose);
    Close(true);
    GameManager::Instance().InCreaseCoin(0);
    GameManager::Instance().InCreaseEgg(0);
}

// The same object serves both layouts, so this switches off whatever an earlier win left on. There
// is no count-up and no slide: lostCoin stays 0, and the lower part remains hidden as Show left
// it.
void WinPopup::SetUpLose(int coins) {
    ReturnEnemies();
    PlayGuns("Lose");
    if (platform::Button* more = moreRewardButton.Get()) {
        if (Transform* row = more->transform().Parent()) row->gameObject().SetActive(false);
    }
    if (platform::Button* replay = replayButton.Get()) replay->gameObject().SetActive(true);
    SetShown(halo, false);
    SetShown(mainWin, false);
    SetShown(mainLose, true);
    if (platform::Text* title = titleText.Get()) title->text = Strings::Get(kLoseTitle);
    // The coins were paid when the screen opened; the lose layout shows what the player keeps.
    if (platform::Text* label = lostCoinText.Get()) label->text = WithIcon(coins, kCoinIcon);
    if (platform::ParticleEffect* fx = winFx.Get()) fx->gameObject().SetActive(false);
    UiSound::Play(SingleSoundFx::Lose);
    AnalyticsService::Instance().PushEventVersionAndLevel(AnalyticsEventID::LEVEL_LOSE_, "");
}

// The common exit. It hides the screen, ends the tweens, opens the loading screen and then clears
// the level's enemies. The popup is only switched off, not destroyed, so the next Show reuses it
// and its wired buttons.
void WinPopup::Close(bool isFromLoading) {
    UiSound::Play(SingleSoundFx::CollectCoin);
    auto& tweens = scene().tweens();
    tweens.Pause(TweenID::TriangleMoreRewardMove);
    gameObject().SetActive(false);
    // This reaches beyond the popup to the other tweens run by the scene's manager. It has to come
    // before the loading screen opens, or it would also end tweens started there.
    tweens.KillAll();
    if (LoadingUi* loading = UiManager::Instance().loadingUi.Get()) {
        loading->ShowLoadingLevel(isFromLoading);
    } else {
        Log::Error("WinPopup.Close: UiManager.loadingUi is not set; the level is not reset");
    }
    ReturnEnemies();
    if (platform::ParticleEffect* fx = winFx.Get()) fx->gameObject().SetActive(false);
    // An amount of zero leaves the balances as they are; the level's reward was already credited
    // in Show and PayMultiplied.
    GameManager::Instance().InCreaseCoin(0);
    GameManager::Instance().InCreaseEgg(0);
}

// Loads the hand in the background while the screen carries on. Without a loader, or when the load
// fails, only a warning is logged: the free reward works the same without the hand.
void WinPopup::ShowHand() {
    platform::AssetLoader* loader = platform::AssetLoader::Of(scene());
    if (!loader) {
        Log::Warningf("WinPopup: the scene has no asset loader for '{}'; no hand points at the free reward",
                      kHandGraphicKey);
        return;
    }
    Ref<WinPopup> self(this);
    loader->LoadAsync<platform::SkeletonGraphic>(
        kHandGraphicKey, [self](const platform::AssetLoadResult<platform::SkeletonGraphic>& result) {
            WinPopup* popup = self.Get();
            if (!popup) return;
            if (!result.Succeeded()) {
                Log::Warningf("WinPopup: no hand points at the free reward ({})", result.error);
                return;
            }
            // The reward may already be taken, or the screen left.
            platform::Button* button = popup->moreRewardButton.Get();
            if (!popup->isFreeMoreReward || !popup->gameObject().activeInHierarchy() || !button) return;
            // As a child of the popup, the copy is hidden together with it. Its reference is kept
            // in handGraphic so that OnMoreReward, or the next Show, can destroy it.
            platform::SkeletonGraphic& hand = popup->scene().Instantiate(result.asset, &popup->transform());
            // Placed in world space from the button's position: a button at (0, -2) puts the hand
            // at (1, -2.3).
            SetWorld(hand.transform(), WorldOf(button->transform()) + kHandOffset);
            hand.transform().SetEulerAngles(Vector3());
            popup->handGraphic = &hand.gameObject();
        });
}

// An unset object is skipped without a message here, since the layouts treat these parts as
// optional.
void WinPopup::SetShown(const Ref<platform::GameObject>& object, bool shown) {
    if (platform::GameObject* target = object.Get()) target->SetActive(shown);
}

void WinPopup::SetVideoIconShown(bool shown) {
    platform::Button* more = moreRewardButton.Get();
    // The icon is found by position, as the button's first child, so a button without children has
    // to be ruled out before GetChild(0). Reordering the button's children in the scene would
    // switch the wrong one.
    if (!more || more->transform().ChildCount() == 0) return;
    more->transform().GetChild(0)->gameObject().SetActive(shown);
}

// Starts the named animation on track 0 of both guns, looping, in place of the one set by the
// previous layout. A gun that is not set is passed over.
void WinPopup::PlayGuns(const char* animation) {
    for (platform::SkeletonGraphic* gun : {blueGun.Get(), yellowGun.Get()}) {
        if (gun) gun->state().SetAnimation(0, animation, true);
    }
}

}  // namespace rg
