#pragma once
// Plays the game from a gamepad through the same input path as a finger. The left stick, past
// its dead zone, holds a finger on the game's joystick leaning its way; the D-pad moves a focus
// (drawn as a frame) between the buttons a finger could press now, A presses the focused one
// (the tutorial and a full-screen ad's close button count as buttons), B is the Escape key,
// Start pauses the level (or continues it), and a pad pulled out mid-level pauses it. It acts only
// in answer to the pad's events, so a replay of those events makes the same presses.
//
//   GamepadNavigator::Create(scene, input, &ads.network);

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/input/GamepadEvent.h"
#include "platform/render/Screen.h"

#include <optional>
#include <vector>

namespace rg::platform {
class GameObject;
class HouseAdNetwork;
class InputSystem;
class Scene;
}  // namespace rg::platform

namespace rg::app {

class GamepadNavigator : public platform::Component {
public:
    // Past this share of the stick's travel it aims; inside, the finger lifts.
    static constexpr float kDeadZone = 0.25f;

    static GamepadNavigator& Create(platform::Scene& scene, platform::InputSystem& input,
                                    platform::HouseAdNetwork* ads);

    // Something a press of A reaches: a button, the tutorial's overlay, or an ad's close button
    // (no object).
    struct Target {
        platform::Ref<platform::GameObject> object;
        platform::Rect rect;
    };
    // What the focus may go to now, in the order of the screen (top to bottom, left to right).
    std::vector<Target> Targets() const;
    // The focused target when it still may be pressed.
    std::optional<Target> Focus() const;
    bool FocusShown() const { return shown_; }

    void OnDestroy() override;
    // Keeps the held finger leaning from wherever the joystick's ring went.
    void Update() override;
    void LateUpdate() override;

private:
    void OnPad(const platform::GamepadEvent& event);
    void OnButton(platform::GamepadButton button, bool down);
    void Move(platform::Vector2 direction);
    void Press();
    void Release();
    void Aim(platform::Vector2 stick);
    void LiftFinger();
    // Presses the level's pause button; on the pause screen, continue when `orContinue`.
    void Pause(bool orContinue);

    platform::InputSystem* input_ = nullptr;
    platform::HouseAdNetwork* ads_ = nullptr;
    int listener_ = 0;
    platform::Ref<platform::GameObject> focus_;
    bool focusOnAd_ = false;
    bool shown_ = false;
    // The finger the pad holds down: on a pressed target, or on the joystick.
    bool pressing_ = false;
    bool aiming_ = false;
    platform::Vector2 fingerAt_;
    platform::Vector2 stick_;  // past the dead zone while aiming
    platform::Vector2 leanedTo_;
};

}  // namespace rg::app
