/*
 * Builds a small running app around a HouseAdNetwork so that ad tests can step time, tap and then
 * look at what happened. HouseAdScene owns the engine systems and the network, Run moves
 * everything forward through the network's RunFrame, and Tap feeds the input system. GameProbe and
 * JournalListener append plain text lines to a journal, and when both point at the same one a test
 * can compare the order of app pauses and ad callbacks. The scene connects the probe itself, but a
 * test that wants mediation lines has to set the listener's journal and register it.
 */
#pragma once
// A scene with the engine systems a house ad touches (render, input, pause) and the network,
// stepped the way the app's loop steps it, plus a mediation listener that writes down what it
// hears in order.

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/AdMediationClient.h"
#include "platform/services/HouseAdNetwork.h"
#include "platform/window/AppPauseState.h"

#include <memory>
#include <string>
#include <vector>

namespace rg::platform::testing {

// Quick, certain ads: everything fills, loads take half a second, short countdowns.
inline AdNetworkSettings QuickAdSettings() {
    // Starts from the defaults, so fields not set below keep their normal values.
    AdNetworkSettings s;
    s.sdkKey = "test-app-key";
    s.bannerAdUnitId = "test-banner";
    s.interstitialAdUnitId = "test-interstitial";
    s.rewardedAdUnitId = "test-rewarded";
    s.openAdUnitId = "test-app-open";
    s.initSeconds = 0.1f;
    s.rewardedRetrySeconds = 1;
    // At 120 frames a second the half-second load takes 60 frames, and initialising at 0.1 seconds
    // takes 12. Tests choose their Run lengths to pass these times.
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
        s.Of(f).fillRate = 1;
        s.Of(f).loadSeconds = 0.5f;
        s.Of(f).failure = AdFailure::None;
    }
    // The countdowns differ per format, so a mix-up between formats shows in the timing. The
    // banner gets none, since the settings parser rejects a banner countdown.
    s.interstitial.countdownSeconds = 2;
    s.rewarded.countdownSeconds = 3;
    s.appOpen.countdownSeconds = 1;
    return s;
}

// Counts the game's frames and hears its pauses.
class GameProbe : public Component {
public:
    int updates = 0;
    std::string pauses;  // P pause, R resume
    // Optional: when null, pauses are still recorded in the string above.
    std::vector<std::string>* journal = nullptr;
    void Update() override { ++updates; }
    void OnApplicationPause(bool paused) override {
        pauses += paused ? "P" : "R";
        if (journal) journal->push_back(paused ? "app paused" : "app resumed");
    }
};

// The game's own touch receiver, behind the network.
class GameTouches : public PointerReceiver {
public:
    std::vector<PointerEvent> events;
    bool OnPointer(const PointerEvent& event) override {
        // Recorded in arrival order, so an empty list means no touch came through to the game.
        events.push_back(event);
        return true;
    }
};

class JournalListener : public AdMediationListener {
public:
    // Must be set before the first callback, because Note uses it without a null check.
    std::vector<std::string>* journal = nullptr;
    std::vector<ImpressionData> impressions;

    void Note(std::string line) { journal->push_back(std::move(line)); }
    void OnSdkInitialized() override { Note("initialized"); }
    void OnImpressionData(const ImpressionData& impression) override {
        impressions.push_back(impression);
        // Lines carry a detail such as the unit, placement or message where tests compare it, so
        // changing a text here changes what Heard and IndexOf must be given.
        Note("impression " + impression.adUnit);
    }
    void OnRewardedOpened(const AdInfo&) override { Note("rewarded opened"); }
    void OnRewardedAvailable(const AdInfo&) override { Note("rewarded available"); }
    void OnRewardedUnavailable() override { Note("rewarded unavailable"); }
    void OnRewardedClosed(const AdInfo&) override { Note("rewarded closed"); }
    void OnRewardedShowFailed(const AdError& e, const AdInfo&) override { Note("rewarded show failed " + e.message); }
    void OnRewardedRewarded(const AdPlacement& p, const AdInfo&) override { Note("rewarded rewarded " + p.name); }
    void OnRewardedClicked(const AdPlacement&, const AdInfo&) override { Note("rewarded clicked"); }
    void OnInterstitialReady(const AdInfo&) override { Note("interstitial ready"); }
    void OnInterstitialLoadFailed(const AdError& e) override { Note("interstitial load failed " + e.message); }
    void OnInterstitialOpened(const AdInfo& ad) override { Note("interstitial opened " + ad.placement); }
    void OnInterstitialClicked(const AdInfo&) override { Note("interstitial clicked"); }
    void OnInterstitialShowSucceeded(const AdInfo&) override { Note("interstitial show succeeded"); }
    void OnInterstitialShowFailed(const AdError& e, const AdInfo&) override {
        Note("interstitial show failed " + e.message);
    }
    void OnInterstitialClosed(const AdInfo&) override { Note("interstitial closed"); }
    void OnBannerLoaded(const AdInfo&) override { Note("banner loaded"); }
    void OnBannerLoadFailed(const AdError& e) override { Note("banner load failed " + e.message); }
    void OnBannerClicked(const AdInfo&) override { Note("banner clicked"); }
};

struct HouseAdScene {
    static constexpr double kFrame = 1.0 / 120.0;

    // Declared before the systems that hold a reference to it, so it is built first and destroyed
    // last. The network comes after them and is therefore gone before they are.
    Scene scene;
    NullRenderBackend backend;
    RenderSystem render{scene, backend};
    InputSystem input{scene};
    AppPauseState pause{scene};
    std::unique_ptr<HouseAdNetwork> network;
    GameProbe* game = nullptr;
    GameTouches touches;
    std::vector<std::string> journal;
    bool online = true;

    explicit HouseAdScene(AdNetworkSettings settings = QuickAdSettings()) {
        network = std::make_unique<HouseAdNetwork>(scene, std::move(settings));
        // Reads the flag at every call, so a test can go offline in the middle of a run. Capturing
        // this is sound because the declared destructor and the unique_ptr member leave the struct
        // neither copyable nor movable.
        network->SetReachability([this] { return online; });
        game = &scene.CreateObject("Game").AddComponent<GameProbe>();
        game->journal = &journal;
        input.AddReceiver(touches);
    }
    // Runs before any member is destroyed, so the input system does not keep a pointer to touches
    // that are gone.
    ~HouseAdScene() { input.RemoveReceiver(touches); }

    // Loop frames, as the app runs them.
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame. Run(0.6) is 72 frames even if the division gives
        // 71.999, where plain truncation would lose one.
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) network->RunFrame(kFrame);
    }
    void Tap(Vector2 at) {
        // Both events go in with no frame between them. Tests run a frame or two afterwards before
        // they check the effect.
        input.InjectPointer({PointerPhase::Down, at});
        input.InjectPointer({PointerPhase::Up, at});
    }
    bool Heard(const std::string& line) const {
        for (const auto& l : journal) {
            if (l == line) return true;
        }
        return false;
    }
    int IndexOf(const std::string& line) const {
        // Finds the first match. The -1 for a line never heard is smaller than any real index, so
        // an order check should also make sure that both lines were found.
        for (std::size_t i = 0; i < journal.size(); ++i) {
            if (journal[i] == line) return static_cast<int>(i);
        }
        return -1;
    }
};

}  // namespace rg::platform::testing
