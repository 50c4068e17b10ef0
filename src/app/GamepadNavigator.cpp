/*
 * Turns pad events into injected pointer and key events, so the rest of the game sees a finger and
 * a keyboard. OnPad sorts the events: A presses and releases the focused target, the D-pad moves
 * the focus, and the stick starts a hold that Update then drags. pressing_ and aiming_ tell what
 * the one finger is doing and are not both set, since Press lifts before it goes down and Aim
 * gives way to a press. The focus is looked up afresh in Targets each time, so a button that has
 * gone can no longer be pressed.
 */
#include "app/GamepadNavigator.h"

#include "app/AutoplayScreens.h"
#include "ui/InGamePopup.h"
#include "ui/Pause.h"
#include "ui/BackKey.h"
#include "ui/UiManager.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/HouseAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace rg::app {

using namespace rg::platform;

namespace {

// How far the finger leans from the joystick's centre: enough for any aim.
constexpr float kLean = 120;
constexpr Color kFocusColor{1.0f, 0.85f, 0.2f, 1.0f};
constexpr float kFocusWidth = 4;
constexpr float kFocusMargin = 6;

// What a finger would hit at the centre of `object` is `object` or a part of it.
bool Uncovered(const Scene& scene, const Transform& object, Vector2 at) {
    // With no event system, or nothing hit, node stays null and the answer is no. Walking up the
    // parents lets a label inside a button count as the button itself.
    const EventSystem* events = EventSystem::Of(scene);
    const Graphic* hit = events ? events->Raycast(at) : nullptr;
    const Transform* node = hit ? &hit->transform() : nullptr;
    while (node && node != &object) node = node->Parent();
    return node != nullptr;
}

bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }

}  // namespace

GamepadNavigator& GamepadNavigator::Create(Scene& scene, InputSystem& input, HouseAdNetwork* ads) {
    GamepadNavigator& navigator = scene.CreateObject("GamepadNavigator").AddComponent<GamepadNavigator>();
    navigator.input_ = &input;
    navigator.ads_ = ads;
    // The callback holds a reference to this component, so it has to be removed before the
    // component goes; OnDestroy does so with the number kept here.
    navigator.listener_ = input.AddGamepadListener([&navigator](const GamepadEvent& e) { navigator.OnPad(e); });
    return navigator;
}

void GamepadNavigator::OnDestroy() {
    // The pointers are compared before input_ is followed: if the scene no longer has this input
    // system, there is nothing to unsubscribe from.
    if (input_ && InputSystem::Of(scene()) == input_) input_->RemoveGamepadListener(listener_);
    input_ = nullptr;
}

std::vector<GamepadNavigator::Target> GamepadNavigator::Targets() const {
    std::vector<Target> out;
    // A full-screen ad covers the game: its close button is the only thing to press.
    if (ads_) {
        // The ad's target carries no object, and Focus, Move and Press know it by that. Returning
        // here keeps the buttons under the ad out of reach.
        if (const auto card = ads_->Card()) return {Target{{}, card->closeButton}};
    }
    if (GameObject* overlay = AutoplayScreens::TutorialOverlay(scene())) {
        return {Target{Ref<GameObject>(overlay), RectTransform::Of(*overlay).ScreenRect()}};
    }
    for (Button* button : scene().FindObjectsOfType<Button>()) {
        if (!AutoplayScreens::Pressable(button)) continue;
        const Rect rect = RectTransform::Of(button->gameObject()).ScreenRect();
        if (!Uncovered(scene(), button->transform(), rect.Center())) continue;
        out.push_back({Ref<GameObject>(&button->gameObject()), rect});
    }
    // Centres within 1 of each other in height count as one row, ordered by x. So (100, 100.5)
    // comes before (300, 100), though it lies slightly lower.
    std::stable_sort(out.begin(), out.end(), [](const Target& a, const Target& b) {
        const Vector2 ca = a.rect.Center(), cb = b.rect.Center();
        return std::abs(ca.y - cb.y) > 1 ? ca.y < cb.y : ca.x < cb.x;
    });
    return out;
}

std::optional<GamepadNavigator::Target> GamepadNavigator::Focus() const {
    const std::vector<Target> targets = Targets();
    for (const Target& t : targets) {
        // The extra test for an object matters when nothing is focused: an empty focus_ would
        // otherwise equal the ad's empty object and the ad would seem focused.
        if (focusOnAd_ ? !t.object.Get() : (t.object.Get() && t.object.Get() == focus_.Get())) return t;
    }
    return std::nullopt;
}

void GamepadNavigator::OnPad(const GamepadEvent& event) {
    if (!input_) return;
    switch (event.kind) {
        case GamepadEventKind::Button: OnButton(event.button, event.down); break;
        case GamepadEventKind::Stick: Aim(event.stick); break;
        case GamepadEventKind::Added: Log::Info("Gamepad ready"); break;
        case GamepadEventKind::Removed:
            // As a phone put away: the level waits on its pause screen (which it never leaves here).
            LiftFinger();
            Pause(false);
            break;
    }
}

void GamepadNavigator::OnButton(GamepadButton button, bool down) {
    // Any button, pressed or let go, turns the focus frame on for good; the stick alone does not.
    shown_ = true;
    switch (button) {
        case GamepadButton::A:
            if (down) {
                Press();
            } else {
                Release();
            }
            break;
        // The very key a keyboard sends, so B does whatever Escape does.
        case GamepadButton::B: input_->InjectKey({Key::Escape, down, false}); break;
        case GamepadButton::Start:
            if (down) Pause(true);
            break;
        case GamepadButton::DpadUp:
            if (down) Move({0, -1});
            break;
        case GamepadButton::DpadDown:
            if (down) Move({0, 1});
            break;
        case GamepadButton::DpadLeft:
            if (down) Move({-1, 0});
            break;
        case GamepadButton::DpadRight:
            if (down) Move({1, 0});
            break;
    }
}

void GamepadNavigator::Move(Vector2 direction) {
    const std::vector<Target> targets = Targets();
    if (targets.empty()) return;
    const std::optional<Target> current = Focus();
    const Target* next = nullptr;
    if (!current) {
        // Without a valid focus, the first D-pad press just lands on the first target, whatever
        // its direction.
        next = &targets.front();
    } else {
        // The nearest one that way, straying from the line counting double.
        const Vector2 from = current->rect.Center();
        float best = 0;
        for (const Target& t : targets) {
            const Vector2 d = t.rect.Center() - from;
            const float along = d.x * direction.x + d.y * direction.y;
            // Drops the focused target itself (along is 0) and whatever lies behind it or level
            // with it.
            if (along <= 1) continue;
            const float across = std::abs(d.x * direction.y - d.y * direction.x);
            // Going right from (100, 100), a button at (300, 100) scores 200 + 0 = 200 and one at
            // (200, 180) scores 100 + 2 * 80 = 260, so the farther but straighter one wins. On a
            // tie the earlier in screen order stays.
            const float score = along + 2 * across;
            if (!next || score < best) {
                next = &t;
                best = score;
            }
        }
        if (!next) return;  // nothing further that way: the focus stays
    }
    focusOnAd_ = !next->object.Get();
    focus_ = next->object;
}

void GamepadNavigator::Press() {
    std::optional<Target> target = Focus();
    if (!target) {
        const std::vector<Target> targets = Targets();
        if (targets.empty()) return;
        target = targets.front();
        focusOnAd_ = !target->object.Get();
        focus_ = target->object;
    }
    // Ends a hold on the joystick or an earlier press first, so a Down does not follow a Down
    // without an Up between them.
    LiftFinger();
    // Kept so that Release lifts at the same point even if the button has moved meanwhile.
    fingerAt_ = target->rect.Center();
    input_->InjectPointer({PointerPhase::Down, fingerAt_});
    pressing_ = true;
}

void GamepadNavigator::Release() {
    if (!pressing_) return;
    pressing_ = false;
    input_->InjectPointer({PointerPhase::Up, fingerAt_});
}

void GamepadNavigator::Aim(Vector2 stick) {
    if (pressing_) return;
    FloatingJoystick* joystick = UiManager::Instance().joystick.Get();
    if (stick.Magnitude() < kDeadZone || !joystick || !Shown(&joystick->gameObject())) {
        LiftFinger();
        return;
    }
    // While already aiming this is all that happens; Update turns the new direction into a drag.
    stick_ = stick;
    if (!aiming_) {
        // The finger goes down on the touch area; the ring appears next frame, and Update leans.
        fingerAt_ = AutoplayScreens::TapPoint(joystick->gameObject());
        // If the stick falls back before Update has dragged, LiftFinger still lifts where the
        // finger went down.
        leanedTo_ = fingerAt_;
        input_->InjectPointer({PointerPhase::Down, fingerAt_});
        aiming_ = true;
    }
}

void GamepadNavigator::Update() {
    if (!aiming_ || !input_) return;
    const FloatingJoystick* joystick = UiManager::Instance().joystick.Get();
    const RectTransform* ring = joystick ? joystick->background.Get() : nullptr;
    if (!ring || !Shown(&ring->gameObject())) return;
    // The stick's direction counts, not its strength: (0.3, 0.4) becomes (0.6, 0.8) and leans by
    // (72, 96).
    const Vector2 lean = ring->ScreenRect().Center() + stick_.Normalized() * kLean;
    if (Vector2::Distance(lean, leanedTo_) < 0.5f) return;
    leanedTo_ = lean;
    InputSystem::Answering answering(*input_);
    input_->InjectPointer({PointerPhase::Drag, lean});
}

void GamepadNavigator::LiftFinger() {
    if (aiming_) {
        aiming_ = false;
        input_->InjectPointer({PointerPhase::Up, leanedTo_});
    }
    Release();
}

void GamepadNavigator::Pause(bool orContinue) {
    const UiManager& ui = UiManager::Instance();
    // The type needs its namespace, as the method of the same name hides it here. A visible pause
    // screen ends the call in every case, so the level's pause button is not tapped beneath it.
    if (rg::Pause* pause = ui.pausePopup.Get(); pause && Shown(&pause->gameObject())) {
        if (Button* resume = pause->continueButton.Get(); resume && orContinue) BackKey::TapIfUncovered(scene(), *resume);
        return;
    }
    if (const InGamePopup* hud = ui.inGamePopup.Get(); hud && Shown(&hud->gameObject())) {
        if (Button* pause = hud->pauseButton.Get()) BackKey::TapIfUncovered(scene(), *pause);
    }
}

void GamepadNavigator::LateUpdate() {
    if (!shown_) return;
    const std::optional<Target> focus = Focus();
    RenderSystem* render = scene().GetSystem<RenderSystem>();
    if (!focus || !render) return;
    const Rect r{focus->rect.x - kFocusMargin, focus->rect.y - kFocusMargin, focus->rect.width + 2 * kFocusMargin,
                 focus->rect.height + 2 * kFocusMargin};
    DrawList& overlay = render->Overlay();
    const Vector2 a{r.x, r.y}, b{r.Right(), r.y}, c{r.Right(), r.Bottom()}, d{r.x, r.Bottom()};
    overlay.StrokeLine(a, b, kFocusWidth, kFocusColor);
    overlay.StrokeLine(b, c, kFocusWidth, kFocusColor);
    overlay.StrokeLine(c, d, kFocusWidth, kFocusColor);
    overlay.StrokeLine(d, a, kFocusWidth, kFocusColor);
}

}  // namespace rg::app
