#pragma once
// The local ad network behind the house-ad SDK clients: it fills loads after their latency (by
// the fill rates and failure modes of AdNetworkSettings), keeps the bottom banner, and shows
// full-screen cards with a countdown and a close button. A card runs outside the game, as a
// phone's ad does: on the network's own real-time clock (killing the game's tweens leaves it
// alone), drawn and taking touches above every screen, with the app paused while it is up and
// the scene's frames suspended. Everything it reports to the SDK clients is queued and runs at
// the start of the next scene frame, so callbacks of a card arrive after it closed.
//
// Made after the scene's render, input and pause systems, it takes pointer events before the
// game (the input system's interceptor); the app steps it in place of the scene:
//
//   HouseAdNetwork ads(scene, settings);
//   loop.SetStepper([&](double dt) { ads.RunFrame(dt); });

#include "platform/SceneSystem.h"
#include "platform/input/PointerEvent.h"
#include "platform/render/Screen.h"
#include "platform/services/AdNetworkSettings.h"
#include "platform/services/AdTypes.h"

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace rg::platform {

class DrawList;
class Scene;

// What a full-screen card reports, each at the next scene frame.
struct HouseAdShowEvents {
    std::function<void()> onOpened;  // up on screen, which is also its impression
    std::function<void(const AdError&)> onShowFailed;
    std::function<void()> onClicked;
    std::function<void()> onRewarded;  // a rewarded card watched to the end
    std::function<void()> onClosed;
};

// The card on screen, as a test or the autoplay bot reads it.
struct HouseAdCard {
    AdFormat format = AdFormat::Interstitial;
    std::string placement;
    std::string title;
    double elapsed = 0;    // seconds of the network's clock since it opened
    double countdown = 0;  // seconds until the close button (or the reward)
    bool closable = false;
    bool rewardEarned = false;
    Rect closeButton;
    Rect actionButton;
};

class HouseAdNetwork final : public SceneSystem, public PointerReceiver {
public:
    // Error codes the network reports.
    static constexpr int kNoFill = 509;
    static constexpr int kNoConnection = 520;
    static constexpr int kNetworkError = 510;
    static constexpr int kShowFailed = 521;
    static constexpr int kAlreadyShowing = 522;

    static constexpr Rect kBannerRect{0, Screen::kHeight - 120, Screen::kWidth, 120};

    HouseAdNetwork(Scene& scene, AdNetworkSettings settings);
    ~HouseAdNetwork() override;
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

    // The network serving `scene`, when one was made for it.
    static HouseAdNetwork* Of(const Scene& scene);

    // Tests change fill rates and failures while running; the next load sees them.
    AdNetworkSettings& settings() { return settings_; }
    const AdNetworkSettings& settings() const { return settings_; }

    // Whether the device has a network, asked when a load completes (Network::IsReachable
    // unless a test says otherwise).
    void SetReachability(std::function<bool()> reachable) { reachable_ = std::move(reachable); }

    // One loop frame of `realDt` seconds: the network's clock moves on, then either the scene
    // runs its frame or, while a card is up, the frozen picture is drawn with the card above.
    void RunFrame(double realDt);
    // The network's part of a frame alone: loads, timers, the card's countdown, opening and
    // closing cards (with the app's pause and resume).
    void Advance(double realDt);

    bool IsShowing() const { return card_.has_value(); }
    std::optional<HouseAdCard> Card() const;
    bool BannerShown() const { return bannerShown_ && !card_; }
    // Seconds of the network's clock.
    double Clock() const { return clock_; }

    // The card above everything, or the banner at the bottom, in logical pixels.
    void Draw(DrawList& list) const;
    // Sees pointer events as they are injected: a card takes every one, the banner those that
    // start on it; the rest go on to the game.
    bool OnPointer(const PointerEvent& event) override;
    // Escape is the card's close button while a card is up (once it may close); it never waits
    // for the suspended game, which would take it as its own back key after the card.
    bool OnKey(const KeyEvent& event) override;

    // SDK side. `owner` tags queued work so a client can cancel its own when it goes away.
    using LoadDone = std::function<void(const std::optional<AdError>& error)>;
    // Fills or fails after the format's latency; `done` runs at the next scene frame after that.
    void Load(const void* owner, AdFormat format, LoadDone done);
    // Opens a card at the next Advance; `pausesApp` sends the app a pause while it is up.
    void Show(const void* owner, AdFormat format, std::string placement, HouseAdShowEvents events, bool pausesApp);
    void ShowBanner(const void* owner, std::function<void()> onClicked);
    void HideBanner();
    // Runs `work` at the first scene frame at least `seconds` of the network's clock from now.
    void After(const void* owner, double seconds, std::function<void()> work);
    void Post(const void* owner, std::function<void()> work) { After(owner, 0, std::move(work)); }
    void CancelAll(const void* owner);

    // Delivers what is due and puts the banner in the frame's overlay.
    void BeginFrame() override;

private:
    struct Timer {
        const void* owner;
        double due;
        std::function<void()> work;
    };
    struct OpenCard {
        HouseAdCard view;
        const void* owner = nullptr;
        HouseAdShowEvents events;
        bool pausesApp = true;
        int creative = 0;
    };

    void OpenPending();
    void CloseCard();
    void SendPause(bool paused);
    void DrawCard(DrawList& list, const OpenCard& card) const;
    void DrawBanner(DrawList& list) const;
    bool Fills(AdFormat format);

    Scene& scene_;
    AdNetworkSettings settings_;
    std::mt19937 random_;
    std::function<bool()> reachable_;
    double clock_ = 0;
    std::vector<Timer> timers_;
    std::vector<Timer> due_;  // ready for the next scene frame
    std::optional<OpenCard> pending_;
    std::optional<OpenCard> card_;
    bool closeRequested_ = false;
    int shownCards_ = 0;

    bool bannerShown_ = false;
    const void* bannerOwner_ = nullptr;
    std::function<void()> bannerClicked_;
    int bannerCreative_ = 0;

    // Who holds the finger: the card or banner (consumed), or the game (passed on).
    enum class Press { None, Network, Game };
    Press press_ = Press::None;
    Vector2 pressStart_;
};

}  // namespace rg::platform
