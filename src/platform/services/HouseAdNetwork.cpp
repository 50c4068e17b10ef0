/*
 * Simulates an ad network in-process, drawing its own ads and deciding by settings whether a load
 * or show succeeds. Advance moves a private clock, ages the open card, closes or opens cards and
 * moves due timers into due_, which BeginFrame runs. RunFrame calls Advance first and then either
 * steps the scene or redraws the card over the frozen picture. While a card is up BeginFrame is
 * therefore not reached, and queued reports pile up in order until it closes. Pointer and key
 * input only sets closeRequested_ or posts work, so a card closes inside Advance and not in the
 * middle of input handling.
 */
#include "platform/services/HouseAdNetwork.h"

#include "platform/Log.h"
#include "platform/Network.h"
#include "platform/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/AppPauseState.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace rg::platform {

namespace {

// The studio's own games, advertised in turn.
struct Creative {
    // The strings are literals, so copying these pointers into a card's view or a text call needs
    // no ownership.
    const char* title;
    const char* tagline;
    // Top and bottom are the ends of the background gradient; accent colours the details that the
    // poster, card and banner share.
    Color top, bottom, accent;
};

// The order matters: DrawPoster picks the scene by index, so entry 0 must stay the orchard, 1 the
// comet and 2 the lighthouse. A fourth entry would need its own case there, as its index modulo 3
// is 0 and it would get the orchard scene.
constexpr std::array<Creative, 3> kCreatives = {{
    {"Pocket Orchard", "Grow a whole orchard in your pocket", Color::Hex(0x9BE564), Color::Hex(0x2E8B57),
     Color::Hex(0xFF8C42)},
    {"Comet Courier", "Deliver parcels across the stars", Color::Hex(0x3A2E7A), Color::Hex(0x0B0B2B),
     Color::Hex(0xFFD166)},
    {"Tidewatch Keepers", "Guard the lighthouse through the storm", Color::Hex(0x5EC8D8), Color::Hex(0x1D4E89),
     Color::Hex(0xF25F5C)},
}};

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk = Color::Hex(0x22223B);
constexpr Color kScrim{0.04f, 0.05f, 0.09f, 0.86f};

// The poster shares the card's left, top and width and fills the upper 860 of its 1440 units. The
// close button ends at y = 190, above the card's top at 250, and does not overlap the action
// button, so one tap cannot hit both.
constexpr Rect kCardRect{80, 250, 920, 1440};
constexpr Rect kPosterRect{80, 250, 920, 860};
constexpr Rect kCloseRect{910, 60, 130, 130};
constexpr Rect kActionRect{230, 1410, 620, 140};
// Leaves 24 units above and below inside the 120-unit banner. It is only drawn: OnPointer accepts
// a tap anywhere on the banner.
constexpr Rect kBannerButton{870, Screen::kHeight - 96, 180, 72};

// Scales the existing alpha instead of replacing it, so a colour that is already translucent
// becomes more so.
Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// Places everything by fractions of the rectangle, but tree and fruit sizes are fixed. The three
// trees stand at 0.22, 0.50 and 0.78 of the width, the middle one slightly lower; adding i to the
// fruit angle turns each crown's fruit differently.
void DrawOrchard(DrawList& list, const Rect& r, const Creative& c) {
    list.FillCircle({r.x + r.width * 0.78f, r.y + r.height * 0.22f}, r.width * 0.1f, Color::Hex(0xFFF3B0));
    list.FillEllipse({r.x + r.width * 0.3f, r.Bottom()}, {r.width * 0.55f, r.height * 0.32f}, Color::Hex(0x5DAE4B));
    list.FillEllipse({r.x + r.width * 0.8f, r.Bottom()}, {r.width * 0.5f, r.height * 0.26f}, Color::Hex(0x3F8F3A));
    for (int i = 0; i < 3; ++i) {
        const float x = r.x + r.width * (0.22f + 0.28f * static_cast<float>(i));
        const float ground = r.y + r.height * (0.74f + 0.04f * static_cast<float>(i % 2));
        list.FillRect({x - 14, ground - 120, 28, 120}, Color::Hex(0x7A4E2D));
        list.FillCircle({x, ground - 170}, 95, Color::Hex(0x2F7D32));
        for (int j = 0; j < 4; ++j) {
            const float a = static_cast<float>(j) * 1.6f + static_cast<float>(i);
            list.FillCircle({x + std::cos(a) * 55, ground - 170 + std::sin(a) * 45}, 18, c.accent);
        }
    }
}

void DrawComet(DrawList& list, const Rect& r, const Creative& c) {
    // Every fifth dot is larger, which makes 8 of the 40. The first dot lands exactly on the top
    // left corner, since sin(0) gives 0 for both fractions.
    for (int i = 0; i < 40; ++i) {
        // Scattered, but the same every frame.
        const float u = std::fmod(std::abs(std::sin(static_cast<float>(i) * 12.9898f)) * 43758.547f, 1.0f);
        // Uses other factors than u; with the same ones u and v would be equal and the dots would
        // line up on the diagonal.
        const float v = std::fmod(std::abs(std::sin(static_cast<float>(i) * 78.233f)) * 24634.635f, 1.0f);
        list.FillCircle({r.x + r.width * u, r.y + r.height * v}, i % 5 == 0 ? 5.0f : 3.0f, Faded(kWhite, 0.8f));
    }
    const Vector2 planet{r.x + r.width * 0.32f, r.y + r.height * 0.62f};
    list.FillCircle(planet, 170, Color::Hex(0x7B5CD6));
    list.FillCircle(planet + Vector2{-40, -50}, 60, Color::Hex(0x9A82E8));
    list.FillArc(planet, 220, 240, 190, 160, Faded(c.accent, 0.8f));
    const Vector2 head{r.x + r.width * 0.76f, r.y + r.height * 0.28f};
    // The tail is drawn before the head, so the head covers its blunt end.
    const Vector2 tail[] = {head + Vector2{-18, -30}, head + Vector2{-300, 150}, head + Vector2{22, 26}};
    list.FillConvex(tail, Faded(c.accent, 0.45f));
    list.FillCircle(head, 34, c.accent);
    list.FillRoundedRect({head.x - 26, head.y + 60, 52, 40}, 8, Color::Hex(0xC98B4B));
}

// Layers run from back to front: beam, tower, stripes, lamp, roof, then water. The water comes
// last, so its first strip starts right where the tower ends, at 0.8 of the height.
void DrawTidewatch(DrawList& list, const Rect& r, const Creative& c) {
    const Vector2 lamp{r.x + r.width * 0.66f, r.y + r.height * 0.3f};
    const Vector2 beam[] = {lamp, {r.x, r.y + r.height * 0.12f}, {r.x, r.y + r.height * 0.38f}};
    list.FillConvex(beam, Faded(Color::Hex(0xFFF3B0), 0.35f));
    const Vector2 tower[] = {{lamp.x - 60, r.y + r.height * 0.8f}, {lamp.x - 34, lamp.y + 40},
                             {lamp.x + 34, lamp.y + 40}, {lamp.x + 60, r.y + r.height * 0.8f}};
    list.FillConvex(tower, kWhite);
    list.FillRect({lamp.x - 50, r.y + r.height * 0.55f, 100, 36}, c.accent);
    list.FillRect({lamp.x - 42, r.y + r.height * 0.4f, 84, 30}, c.accent);
    list.FillRoundedRect({lamp.x - 40, lamp.y - 30, 80, 70}, 10, Color::Hex(0xFFD166));
    const Vector2 roof[] = {{lamp.x - 52, lamp.y - 30}, {lamp.x, lamp.y - 90}, {lamp.x + 52, lamp.y - 30}};
    list.FillConvex(roof, c.accent);
    for (int i = 0; i < 3; ++i) {
        const float y = r.y + r.height * (0.8f + 0.07f * static_cast<float>(i));
        // Each strip reaches down to the bottom, so the later ones overlay the earlier and the
        // water darkens with depth; the strips' own alphas are 0.5, 0.7 and 0.9.
        list.FillRect({r.x, y, r.width, r.Bottom() - y}, Faded(Color::Hex(0x12355B), 0.5f + 0.2f * static_cast<float>(i)));
        for (int k = 0; k < 6; ++k) {
            // The crests are a fifth of the width apart. The middle row is shifted by half a step,
            // a tenth of the width, so the rows do not line up.
            list.FillEllipse({r.x + r.width * (static_cast<float>(k) + 0.5f * static_cast<float>(i % 2)) / 5.0f, y},
                             {70, 16}, Faded(kWhite, 0.35f));
        }
    }
}

void DrawPoster(DrawList& list, const Rect& r, int creative) {
    const Creative& c = kCreatives[static_cast<std::size_t>(creative) % kCreatives.size()];
    // The scenes draw past the rectangle, for example hills centred on its bottom edge, so the
    // clip must enclose the whole switch and be popped on each path.
    list.PushClip(r);
    list.FillGradientRect(r, c.top, c.bottom);
    switch (creative % 3) {
        case 0: DrawOrchard(list, r, c); break;
        case 1: DrawComet(list, r, c); break;
        default: DrawTidewatch(list, r, c); break;
    }
    list.PopClip();
}

void DrawCross(DrawList& list, Vector2 center, float half, float width, Color color) {
    list.StrokeLine(center + Vector2{-half, -half}, center + Vector2{half, half}, width, color);
    list.StrokeLine(center + Vector2{-half, half}, center + Vector2{half, -half}, width, color);
}

// Size, corner radius and text all follow the scale: at 1.2 the tag is 91.2 by 52.8 units.
void DrawAdTag(DrawList& list, Vector2 topLeft, float scale) {
    list.FillRoundedRect({topLeft.x, topLeft.y, 76 * scale, 44 * scale}, 10 * scale, Color::Hex(0xFFD166));
    list.AddText({.text = "Ad", .position = {topLeft.x + 38 * scale, topLeft.y + 22 * scale}, .size = 32 * scale,
                  .color = kInk, .align = TextAlign::Center});
}

}  // namespace

// The generator is seeded from settings_, not from the parameter, which has been moved from by
// then. This relies on settings_ being declared before random_. The same seed and the same
// sequence of draws give the same fills.
HouseAdNetwork::HouseAdNetwork(Scene& scene, AdNetworkSettings settings)
    : scene_(scene), settings_(std::move(settings)), random_(settings_.seed) {
    scene_.AddSystem(*this);
    if (InputSystem* input = InputSystem::Of(scene_)) input->SetInterceptor(this);
}

// Undoes the registrations in reverse order. The input system is looked up again and may be
// absent; clearing the interceptor keeps it from calling a destroyed object.
HouseAdNetwork::~HouseAdNetwork() {
    if (InputSystem* input = InputSystem::Of(scene_)) input->SetInterceptor(nullptr);
    scene_.RemoveSystem(*this);
}

HouseAdNetwork* HouseAdNetwork::Of(const Scene& scene) { return scene.GetSystem<HouseAdNetwork>(); }

void HouseAdNetwork::RunFrame(double realDt) {
    Advance(realDt);
    // Tested after Advance, so a card that closes in this step lets the scene run at once, and its
    // queued reports arrive in that same frame.
    if (!IsShowing()) {
        scene_.Frame(realDt);
        return;
    }
    // The game is suspended under the card: its last picture stays, the card goes above it.
    if (RenderSystem* render = scene_.GetSystem<RenderSystem>()) {
        // The overlay is drawn only when rendering is not suspended, but the frame is ended either
        // way.
        if (!render->Suspended()) Draw(render->Overlay());
        render->EndFrame();
    }
}

void HouseAdNetwork::Advance(double realDt) {
    // A negative step counts as zero, so the clock never runs backwards and due times stay
    // meaningful.
    clock_ += std::max(0.0, realDt);
    if (card_) {
        card_->view.elapsed += std::max(0.0, realDt);
        HouseAdCard& view = card_->view;
        // The small tolerance absorbs rounding of summed frame times: ten steps of 0.1 add up to
        // 0.9999999999999999, which must still complete a countdown of 1.
        const bool done = view.elapsed + 1e-9 >= view.countdown;
        if (view.format == AdFormat::Rewarded) {
            if (done && !view.rewardEarned) {
                // The flag makes the reward a one-time report, although the condition stays true
                // for as long as the card is open.
                view.rewardEarned = true;
                if (card_->events.onRewarded) Post(card_->owner, card_->events.onRewarded);
            }
        } else if (done) {
            view.closable = true;
        }
        // Runs after the reward check, so a close requested in the very step that completes the
        // countdown still earns the reward, and onRewarded is queued ahead of onClosed.
        if (closeRequested_) CloseCard();
    }
    // Cleared even when no card was up, so a stale request cannot close the next card.
    closeRequested_ = false;
    // Opens after the ageing step, so a new card starts at zero elapsed seconds and is not charged
    // for the current frame.
    if (!card_ && pending_) OpenPending();

    // Due timers move to the next scene frame, in the order they fall due.
    // Sorting takes a temporary buffer; the timers are mostly in order already.
    const auto byDue = [](const Timer& a, const Timer& b) { return a.due < b.due; };
    // Stability keeps work with equal due times in the order it was queued, which the sequence of
    // a card's events depends on. For example, work queued at clock 10 for 2 seconds later is due
    // at 12, and a Post made at 11 moves ahead of it.
    if (!std::is_sorted(timers_.begin(), timers_.end(), byDue)) std::stable_sort(timers_.begin(), timers_.end(), byDue);
    auto firstLater = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.due > clock_ + 1e-9; });
    // Appends to due_ instead of replacing it, because under a card several Advance calls pass
    // before BeginFrame empties the list.
    std::move(timers_.begin(), firstLater, std::back_inserter(due_));
    timers_.erase(timers_.begin(), firstLater);
}

void HouseAdNetwork::BeginFrame() {
    // Work may queue more work; that waits for the next frame.
    auto due = std::move(due_);
    // A moved-from vector has an unspecified content, so it is emptied explicitly before anything
    // is added again.
    due_.clear();
    for (Timer& timer : due) {
        if (timer.work) timer.work();
    }
    // Checked after the work has run, so a banner shown or hidden by a callback takes effect in
    // this same frame.
    if (BannerShown()) {
        RenderSystem* render = scene_.GetSystem<RenderSystem>();
        if (render && !render->Suspended()) DrawBanner(render->Overlay());
    }
}

std::optional<HouseAdCard> HouseAdNetwork::Card() const {
    if (!card_) return std::nullopt;
    // Hands out a copy, so the caller's snapshot neither follows nor alters the open card.
    return card_->view;
}

void HouseAdNetwork::Load(const void* owner, AdFormat format, LoadDone done) {
    // The latency is fixed when the load is requested, but the outcome is decided when the timer
    // runs, so settings or connectivity changed in between count. No connection takes precedence
    // over a configured load failure, and that over the fill rate.
    After(owner, settings_.Of(format).loadSeconds, [this, format, done = std::move(done)] {
        std::optional<AdError> error;
        const AdFormatSettings& now = settings_.Of(format);
        if (!(reachable_ ? reachable_() : Network::IsReachable())) {
            error = AdError{kNoConnection, "no internet connection"};
        } else if (now.failure == AdFailure::Load) {
            error = AdError{kNetworkError, "network error while loading"};
        } else if (!Fills(format)) {
            error = AdError{kNoFill, "no fill"};
        }
        if (done) done(error);
    });
}

// Rates of 1 and above or 0 and below are settled without drawing a random number, so such formats
// do not disturb the seeded sequence of the others. In between, a rate of 0.25 fills about one
// load in four.
bool HouseAdNetwork::Fills(AdFormat format) {
    const float rate = settings_.Of(format).fillRate;
    if (rate >= 1) return true;
    if (rate <= 0) return false;
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_) < rate;
}

void HouseAdNetwork::Show(const void* owner, AdFormat format, std::string placement, HouseAdShowEvents events,
                          bool pausesApp) {
    // A card waiting to open blocks a second Show just as an open one does. Refusals are posted
    // rather than called directly, so the caller is not re-entered from inside Show.
    if (card_ || pending_) {
        if (events.onShowFailed) {
            Post(owner, [fail = events.onShowFailed] { fail(AdError{kAlreadyShowing, "another ad is showing"}); });
        }
        return;
    }
    if (settings_.Of(format).failure == AdFailure::Show) {
        if (events.onShowFailed) {
            Post(owner, [fail = events.onShowFailed] { fail(AdError{kShowFailed, "the ad failed to show"}); });
        }
        return;
    }
    OpenCard card;
    card.owner = owner;
    card.events = std::move(events);
    card.pausesApp = pausesApp;
    // Only accepted shows advance the counter, so successive cards use creatives 0, 1, 2 and then
    // 0 again.
    card.creative = shownCards_++ % static_cast<int>(kCreatives.size());
    card.view.format = format;
    card.view.placement = std::move(placement);
    card.view.title = kCreatives[static_cast<std::size_t>(card.creative)].title;
    card.view.countdown = settings_.Of(format).countdownSeconds;
    // A rewarded video may be left at any time, for nothing.
    card.view.closable = format == AdFormat::Rewarded;
    card.view.closeButton = kCloseRect;
    card.view.actionButton = kActionRect;
    pending_ = std::move(card);
}

void HouseAdNetwork::OpenPending() {
    card_ = std::move(pending_);
    // Moving out of an optional leaves it engaged, so without the reset Show would keep refusing
    // and Advance would open an emptied card later.
    pending_.reset();
    Log::Infof("House ads: {} up", AdFormatName(card_->view.format));
    // Queued now but delivered only when scene frames resume, which is after this card has closed.
    if (card_->events.onOpened) Post(card_->owner, card_->events.onOpened);
    if (card_->pausesApp) SendPause(true);
}

void HouseAdNetwork::CloseCard() {
    // The card is taken out and card_ emptied before the resume is sent, so whatever reacts to the
    // resume already sees that no card is showing.
    OpenCard card = std::move(*card_);
    card_.reset();
    // Releases a finger still held on the card, as when Escape closes it; otherwise the next Down
    // would be treated as part of that press. A press the game holds is left alone.
    press_ = press_ == Press::Network ? Press::None : press_;
    Log::Infof("House ads: {} closed after {:.1f} s", AdFormatName(card.view.format), card.view.elapsed);
    if (card.pausesApp) SendPause(false);
    if (card.events.onClosed) Post(card.owner, card.events.onClosed);
}

void HouseAdNetwork::SendPause(bool paused) {
    // Goes through the scene's pause state when it has one, and otherwise notifies the scene
    // directly.
    if (AppPauseState* pause = AppPauseState::Of(scene_)) {
        pause->RequestPause(paused);
    } else {
        scene_.SendApplicationPause(paused);
    }
}

void HouseAdNetwork::ShowBanner(const void* owner, std::function<void()> onClicked) {
    // The creative advances only when the banner goes from hidden to shown; repeated calls just
    // replace owner and click handler. Starting from 0, the first banner shows creative 1.
    if (!bannerShown_) bannerCreative_ = (bannerCreative_ + 1) % static_cast<int>(kCreatives.size());
    bannerShown_ = true;
    bannerOwner_ = owner;
    bannerClicked_ = std::move(onClicked);
}

void HouseAdNetwork::HideBanner() {
    bannerShown_ = false;
    bannerClicked_ = nullptr;
    bannerOwner_ = nullptr;
}

void HouseAdNetwork::After(const void* owner, double seconds, std::function<void()> work) {
    // A negative delay counts as zero. Even then the work waits for an Advance to move it to due_
    // and for the BeginFrame after that, so it does not run inside this call.
    timers_.push_back({owner, clock_ + std::max(0.0, seconds), std::move(work)});
}

void HouseAdNetwork::CancelAll(const void* owner) {
    std::erase_if(timers_, [owner](const Timer& t) { return t.owner == owner; });
    std::erase_if(due_, [owner](const Timer& t) { return t.owner == owner; });
    if (pending_ && pending_->owner == owner) pending_.reset();
    // An open card stays up until it is closed, and the resume is still sent; only its handlers
    // are dropped, so nothing more is reported to the departed owner.
    if (card_ && card_->owner == owner) card_->events = {};
    if (bannerOwner_ == owner) HideBanner();
}

bool HouseAdNetwork::OnKey(const KeyEvent& event) {
    if (!card_ || event.key != Key::Escape) return false;
    if (event.down && card_->view.closable) closeRequested_ = true;
    // Both the press and the release are consumed, even while the card cannot be closed yet.
    return true;
}

bool HouseAdNetwork::OnPointer(const PointerEvent& event) {
    switch (event.phase) {
        case PointerPhase::Down:
            // Another Down during a press goes to whoever holds the first one, and pressStart_
            // keeps the first position.
            if (press_ != Press::None) return press_ == Press::Network;
            if (card_ || (BannerShown() && kBannerRect.Contains(event.position))) {
                press_ = Press::Network;
                pressStart_ = event.position;
                return true;
            }
            press_ = Press::Game;
            return false;
        case PointerPhase::Drag:
            // The game's finger stays where it was while a card covers it.
            if (press_ == Press::Game) return card_.has_value();
            return press_ == Press::Network;
        case PointerPhase::Up: break;
    }
    const Press press = press_;
    press_ = Press::None;
    // The game hears its finger lifted, so it never waits for an Up that went elsewhere.
    if (press != Press::Network) return false;
    if (card_) {
        const HouseAdCard& view = card_->view;
        // A tap counts only if it both started and ended on the button, so sliding off cancels it.
        // The action button reports a click but leaves the card open.
        const auto on = [&](const Rect& r) { return r.Contains(pressStart_) && r.Contains(event.position); };
        if (view.closable && on(view.closeButton)) {
            closeRequested_ = true;
        } else if (on(view.actionButton) && card_->events.onClicked) {
            Post(card_->owner, card_->events.onClicked);
        }
    } else if (BannerShown() && kBannerRect.Contains(event.position) && bannerClicked_) {
        Post(bannerOwner_, bannerClicked_);
    }
    return true;
}

void HouseAdNetwork::Draw(DrawList& list) const {
    if (card_) {
        DrawCard(list, *card_);
    } else if (BannerShown()) {
        DrawBanner(list);
    }
}

void HouseAdNetwork::DrawCard(DrawList& list, const OpenCard& card) const {
    const HouseAdCard& view = card.view;
    const Creative& creative = kCreatives[static_cast<std::size_t>(card.creative)];
    list.FillRect({0, 0, Screen::kWidth, Screen::kHeight}, kScrim);
    list.FillRoundedRect({kCardRect.x + 8, kCardRect.y + 14, kCardRect.width, kCardRect.height}, 48,
                         Color{0, 0, 0, 0.35f});
    list.FillRoundedRect(kCardRect, 48, Color::Hex(0xF8F4E3));
    DrawPoster(list, kPosterRect, card.creative);
    list.FillRect({kPosterRect.x, kPosterRect.Bottom() - 6, kPosterRect.width, 12}, creative.accent);
    DrawAdTag(list, {kCardRect.x + 32, kCardRect.y + 32}, 1.2f);

    list.AddText({.text = creative.title, .position = {Screen::kWidth / 2, kPosterRect.Bottom() + 100}, .size = 92,
                  .color = kInk, .align = TextAlign::Center});
    list.AddText({.text = creative.tagline, .position = {Screen::kWidth / 2, kPosterRect.Bottom() + 190}, .size = 46,
                  .color = Faded(kInk, 0.7f), .align = TextAlign::Center});
    for (int i = 0; i < 5; ++i) {
        list.FillCircle({Screen::kWidth / 2 - 120 + 60.0f * static_cast<float>(i), kPosterRect.Bottom() + 262}, 20,
                        Color::Hex(0xFFB703));
    }

    list.FillRoundedRect({kActionRect.x, kActionRect.y + 10, kActionRect.width, kActionRect.height}, 75,
                         Color::Hex(0x1B7F3B));
    list.FillRoundedRect(kActionRect, 75, Color::Hex(0x2DC653));
    list.AddText({.text = "PLAY FREE", .position = kActionRect.Center(), .size = 64, .color = kWhite,
                  .align = TextAlign::Center});

    // The countdown ring, then the close button once it may be used.
    const Vector2 c = kCloseRect.Center();
    const float remaining = static_cast<float>(std::max(0.0, view.countdown - view.elapsed));
    // With a countdown of 5 and 2.2 seconds elapsed, 2.8 remain: the share is 0.56, the ring
    // sweeps 201.6 degrees and the number is rounded up to 3. A countdown of zero draws no ring
    // and avoids the division.
    const float share = view.countdown > 0 ? remaining / static_cast<float>(view.countdown) : 0.0f;
    list.FillCircle(c, 58, Color{0, 0, 0, 0.55f});
    if (share > 0) list.FillArc(c, 48, 58, -90, 360 * share, kWhite);
    // A rewarded card is closable from the start, so it shows the cross here and gives its
    // remaining seconds in the note below the action button.
    if (view.closable) {
        DrawCross(list, c, 20, 9, kWhite);
    } else {
        list.AddText({.text = fmt::format("{}", static_cast<int>(std::ceil(remaining))), .position = c, .size = 54,
                      .color = kWhite, .align = TextAlign::Center});
    }

    if (view.format == AdFormat::Rewarded) {
        const Rect bar{kCardRect.x + 60, kCardRect.Bottom() - 56, kCardRect.width - 120, 22};
        const float watched = view.countdown > 0 ? std::min(1.0f, static_cast<float>(view.elapsed / view.countdown)) : 1;
        list.FillRoundedRect(bar, 11, Color::Hex(0xD9D4C2));
        // The fill is at least as wide as the bar is high, which keeps its rounded ends whole: at
        // one percent of the 800-unit bar it would be 8 units and is drawn as 22.
        list.FillRoundedRect({bar.x, bar.y, std::max(22.0f, bar.width * watched), bar.height}, 11, creative.accent);
        const std::string note = view.rewardEarned
                                     ? std::string("Reward earned! Close the ad to collect it")
                                     : fmt::format("Reward in {} s", static_cast<int>(std::ceil(remaining)));
        list.AddText({.text = note, .position = {Screen::kWidth / 2, bar.y - 36}, .size = 38,
                      .color = Faded(kInk, 0.8f), .align = TextAlign::Center});
    }
}

void HouseAdNetwork::DrawBanner(DrawList& list) const {
    const Creative& creative = kCreatives[static_cast<std::size_t>(bannerCreative_)];
    const Rect r = kBannerRect;
    list.FillRect(r, Color::Hex(0xFBF8EF));
    list.FillRect({r.x, r.y, r.width, 4}, Color::Hex(0xD9D4C2));
    // A margin of 16 above and below the 88-unit icon exactly fills the banner's height of 120.
    const Rect icon{r.x + 24, r.y + 16, 88, 88};
    list.PushClip(icon);
    list.FillGradientRect(icon, creative.top, creative.bottom);
    list.FillCircle(icon.Center(), 26, creative.accent);
    list.PopClip();
    list.AddText({.text = creative.title, .position = {icon.Right() + 28, r.y + 42}, .size = 44, .color = kInk});
    list.AddText({.text = creative.tagline, .position = {icon.Right() + 28, r.y + 88}, .size = 32,
                  .color = Faded(kInk, 0.65f)});
    list.FillRoundedRect(kBannerButton, 36, Color::Hex(0x2DC653));
    list.AddText({.text = "GET", .position = kBannerButton.Center(), .size = 40, .color = kWhite,
                  .align = TextAlign::Center});
    DrawAdTag(list, {r.Right() - 270, r.y + 14}, 0.6f);
}

}  // namespace rg::platform
