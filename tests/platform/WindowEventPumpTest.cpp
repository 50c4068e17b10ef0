// The event pump on a real SDL window (SDL's dummy video driver, so no display is needed):
// fingers become logical pointer events, focus and minimise reach the pause state, keys reach
// the input system, the close button quits, and gamepads plugged in or out are rumbled or not.

#include "platform/Scene.h"
#include "platform/Vibration.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/AppPauseState.h"
#include "platform/window/EventPump.h"
#include "platform/window/GamepadRumble.h"
#include "platform/window/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rg::platform {
namespace {

// Keeps whole events in the order they arrive, so a test can check phase, position and count.
class RecordingReceiver final : public PointerReceiver {
public:
    std::vector<PointerEvent> events;
    bool OnPointer(const PointerEvent& event) override {
        events.push_back(event);
        return true;
    }
};

class WindowEventPump : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this hint when its video starts, so it has to be set before the window is
        // opened.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        auto opened = Window::Open({.width = 540, .height = 960});
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // window without checking it.
        ASSERT_TRUE(opened.window) << opened.error;
        window = std::move(opened.window);
        input.AddReceiver(receiver);
        // Writes one letter per change, P for paused and R for resumed, so a single string compare
        // checks both the order and the number of calls.
        pause.AddListener([this](bool paused) { heard += paused ? "P" : "R"; });
        pump = std::make_unique<EventPump>(*window, EventTargets{&input, &pause, nullptr, &render});
        pump->Pump();  // whatever opening the window queued
        input.Dispatch();
        // Both records are emptied last, so the exact counts and strings in the tests cover only
        // what each test pushes itself.
        receiver.events.clear();
        heard.clear();
    }

    // SDL gives finger positions as fractions of the window, so x and y here run from 0 to 1 and
    // not in pixels. SDL_PushEvent copies the event, which is why a local one will do.
    void PushFinger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.windowID = window->Id();
        SDL_PushEvent(&e);
    }
    void PushWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = window->Id();
        SDL_PushEvent(&e);
    }
    // Only the key code and the modifiers are filled in; the scancode stays zero, so these tests
    // drive keys by key code alone.
    void PushKey(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        e.key.windowID = window->Id();
        SDL_PushEvent(&e);
    }
    // Pointer and key events take two steps: Pump moves them from SDL into the input system, and
    // Dispatch hands them to receivers and listeners. The pause state hears its changes during
    // Pump, so the focus tests call Pump alone.
    void PumpAndDispatch() {
        pump->Pump();
        input.Dispatch();
    }

    // The order of declaration matters: the input system, the pause state and the render system
    // are built on the scene, so it comes first. Members are destroyed in reverse, so the pump
    // goes before the window and before the targets it points to.
    Scene scene;
    InputSystem input{scene};
    AppPauseState pause{scene};
    NullRenderBackend backend;
    RenderSystem render{scene, backend};
    RecordingReceiver receiver;
    std::unique_ptr<Window> window;
    std::unique_ptr<EventPump> pump;
    std::string heard;
};

TEST_F(WindowEventPump, FingersBecomeOneLogicalPointer) {
    PushFinger(SDL_FINGERDOWN, 3, 1, 0.5f, 0.5f);
    PushFinger(SDL_FINGERDOWN, 3, 2, 0.1f, 0.1f);    // a second finger: ignored
    PushFinger(SDL_FINGERMOTION, 3, 2, 0.2f, 0.2f);
    PushFinger(SDL_FINGERMOTION, 3, 1, 0.25f, 0.75f);
    PushFinger(SDL_FINGERUP, 3, 1, 0.25f, 0.75f);
    PumpAndDispatch();
    // Five events go in and three come out, since both events of finger 2 are dropped. Positions
    // are in the 1080 x 1920 logical screen, not the 540 x 960 window: 0.25 x 1080 = 270 and 0.75
    // x 1920 = 1440.
    ASSERT_EQ(receiver.events.size(), 3u);
    EXPECT_EQ(receiver.events[0].phase, PointerPhase::Down);
    EXPECT_NEAR(receiver.events[0].position.x, 540, 0.01f);
    EXPECT_NEAR(receiver.events[0].position.y, 960, 0.01f);
    EXPECT_EQ(receiver.events[1].phase, PointerPhase::Drag);
    EXPECT_NEAR(receiver.events[1].position.x, 270, 0.01f);
    EXPECT_NEAR(receiver.events[1].position.y, 1440, 0.01f);
    EXPECT_EQ(receiver.events[2].phase, PointerPhase::Up);
}

TEST_F(WindowEventPump, MouseEventsAreNotASecondPath) {
    // The mouse reaches the game as SDL's synthetic finger; its own button events are ignored.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.windowID = window->Id();
    SDL_PushEvent(&e);
    PumpAndDispatch();
    EXPECT_TRUE(receiver.events.empty());
    // SDL turns the mouse into a finger but not a finger into a mouse, so each press has one way
    // in.
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "1");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
}

TEST_F(WindowEventPump, OpeningTheWindowUnderXvfbIsNeitherPauseNorResume) {
    // What SDL reports while X11 maps a new window.
    for (Uint8 what : {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN,
                       SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_ENTER, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        PushWindowEvent(what);
    }
    pump->Pump();
    // The HIDDEN between the two SHOWN events must not count as minimising, and gaining focus
    // while already focused must not count as a resume.
    EXPECT_EQ(heard, "");
    EXPECT_FALSE(render.Suspended());
}

TEST_F(WindowEventPump, FocusAndMinimiseReachThePauseStateOncePerChange) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // already focused: nothing
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pump->Pump();
    // Minimising and losing focus both call for a pause, yet the listener hears one P for the two.
    EXPECT_EQ(heard, "P");
    EXPECT_TRUE(render.Suspended()) << "nothing is drawn while minimised";

    // Drawing and pausing end at different moments: restoring the window lets drawing go on, but
    // the resume waits for the focus.
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    pump->Pump();
    EXPECT_FALSE(render.Suspended());
    EXPECT_EQ(heard, "P") << "restored but not focused yet";
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    pump->Pump();
    EXPECT_EQ(heard, "PR");
}

TEST_F(WindowEventPump, LosingFocusMidDragLiftsTheFinger) {
    PushFinger(SDL_FINGERDOWN, 3, 1, 0.5f, 0.5f);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PumpAndDispatch();
    // No finger-up was pushed, so the second event comes from the loss of focus itself. Without it
    // the drag would stay held.
    ASSERT_EQ(receiver.events.size(), 2u);
    EXPECT_EQ(receiver.events[1].phase, PointerPhase::Up);
    EXPECT_FALSE(input.PointerIsDown());
}

TEST_F(WindowEventPump, KeysReachTheGameButFullScreenKeysStayWithTheWindow) {
    std::vector<KeyEvent> keys;
    input.AddKeyListener([&](const KeyEvent& k) { keys.push_back(k); });
    PushKey(SDL_KEYDOWN, SDLK_m);
    PushKey(SDL_KEYUP, SDLK_m);
    PushKey(SDL_KEYDOWN, SDLK_F11);
    PushKey(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    PushKey(SDL_KEYDOWN, SDLK_a);  // not a key the game uses
    PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    PumpAndDispatch();
    // Six key events go in and three arrive: M down, M up and Escape. F11 and Alt+Return stay with
    // the window, and A is dropped.
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].key, Key::M);
    EXPECT_TRUE(keys[0].down);
    EXPECT_EQ(keys[1].key, Key::M);
    EXPECT_FALSE(keys[1].down);
    EXPECT_EQ(keys[2].key, Key::Escape);
}

TEST_F(WindowEventPump, CloseButtonAndQuitEventAskToQuit) {
    EXPECT_FALSE(pump->QuitRequested());
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    pump->Pump();
    EXPECT_TRUE(pump->QuitRequested());

    // A second pump is needed because the first already answers true, which would hide whether
    // SDL_QUIT has an effect. It also shows that a pump given no targets still handles quitting.
    EventPump other(*window, {});
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    other.Pump();
    EXPECT_TRUE(other.QuitRequested());
}

// A virtual pad that counts its rumbles.
struct RumbleLog {
    std::vector<std::pair<Uint16, Uint16>> calls;
};

// SDL hands back the userdata pointer set in the description, here the test's RumbleLog. Returning
// 0 tells SDL that the rumble worked.
int OnRumble(void* userdata, Uint16 low, Uint16 high) {
    static_cast<RumbleLog*>(userdata)->calls.emplace_back(low, high);
    return 0;
}

// Returns the SDL device index, or a negative number on failure. The pad keeps a pointer to the
// log, so the log must outlive it. With the full controller counts of axes and buttons, tests can
// use SDL's controller constants as indices.
int AttachVirtualPad(RumbleLog& log) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    desc.userdata = &log;
    desc.Rumble = OnRumble;
    return SDL_JoystickAttachVirtualEx(&desc);
}

TEST_F(WindowEventPump, PadPluggedInWhileRunningRumblesUntilPulledOut) {
    GamepadRumble pads;
    Vibration::Binding binding(pads);
    // SDL has a single event queue, so this test pumps only through withPads; the fixture's pump
    // would take the plug events and never pass them to these pads.
    EventPump withPads(*window, {.gamepads = &pads});
    Vibration::Vibrate(40);  // no pad: nothing to shake, nothing breaks
    EXPECT_FALSE(Vibration::Available());

    RumbleLog log;
    const int index = AttachVirtualPad(log);
    ASSERT_GE(index, 0) << SDL_GetError();
    withPads.Pump();
    EXPECT_EQ(pads.PadCount(), 1);
    EXPECT_TRUE(Vibration::Available());
    Vibration::Vibrate(40);
    ASSERT_EQ(log.calls.size(), 1u);
    // One Vibrate call makes one rumble, with both motors at full strength.
    EXPECT_EQ(log.calls[0], std::make_pair(Uint16{0xFFFF}, Uint16{0xFFFF}));

    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    withPads.Pump();
    EXPECT_EQ(pads.PadCount(), 0);
    Vibration::Vibrate(40);
    // Still 1: the call made after the pad was pulled out reached no pad.
    EXPECT_EQ(log.calls.size(), 1u);
}

TEST_F(WindowEventPump, PadAttachedBeforeStartIsOpenedOnce) {
    RumbleLog log;
    const int index = AttachVirtualPad(log);
    ASSERT_GE(index, 0) << SDL_GetError();
    GamepadRumble pads;
    // The count is already 1 before any pumping, so GamepadRumble opens pads that are present when
    // it is built. The added event SDL queued for the same pad must not raise it to 2.
    EXPECT_EQ(pads.PadCount(), 1);
    EventPump withPads(*window, {.gamepads = &pads});
    withPads.Pump();  // SDL reports the pad as added too
    EXPECT_EQ(pads.PadCount(), 1);
    // Unplugged and pumped while the log still exists, since the pad points to it.
    SDL_JoystickDetachVirtual(index);
    withPads.Pump();
}

TEST_F(WindowEventPump, APadsButtonsStickAndPluggingReachTheInputSystem) {
    // The dummy driver's window never has the focus SDL wants before it reports a pad.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    GamepadRumble pads;
    EventPump withPads(*window, {.input = &input, .gamepads = &pads});
    std::vector<GamepadEvent> heardPad;
    input.AddGamepadListener([&](const GamepadEvent& e) { heardPad.push_back(e); });
    RumbleLog log;
    const int index = AttachVirtualPad(log);
    ASSERT_GE(index, 0) << SDL_GetError();
    // Dispatch is not called anywhere in this test: gamepad listeners are called during Pump
    // itself.
    withPads.Pump();
    ASSERT_EQ(heardPad.size(), 1u);
    EXPECT_EQ(heardPad[0].kind, GamepadEventKind::Added);
    heardPad.clear();

    // The virtual setters need an open joystick, so the test opens a handle of its own. SDL counts
    // the opens, so closing this one leaves the handle held by the pads alone.
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_TRUE(stick) << SDL_GetError();
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1);  // not the game's
    // The setters only store a state, and SDL makes events from it when it is pumped. Each value
    // therefore needs its own Pump before the next one overwrites it.
    withPads.Pump();
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    withPads.Pump();
    // 32700 / 32767 is about 0.998, too small a step from 1.0 to be reported.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32700);  // a tremble: no event
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTX, 20000);  // the right stick: none
    withPads.Pump();
    // Stick and button change before a single Pump; the checks below expect the stick event first.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
    withPads.Pump();
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    withPads.Pump();

    // The five are A down, stick right, stick centred, A up and pad removed. The shoulder button,
    // the tremble and the right stick add nothing.
    ASSERT_EQ(heardPad.size(), 5u);
    EXPECT_EQ(heardPad[0].kind, GamepadEventKind::Button);
    EXPECT_EQ(heardPad[0].button, GamepadButton::A);
    EXPECT_TRUE(heardPad[0].down);
    EXPECT_EQ(heardPad[1].kind, GamepadEventKind::Stick);
    EXPECT_FLOAT_EQ(heardPad[1].stick.x, 1.0f);
    EXPECT_EQ(heardPad[2].kind, GamepadEventKind::Stick);
    // Compared exactly, not within a tolerance: a released stick has to read as a true zero.
    EXPECT_EQ(heardPad[2].stick.x, 0.0f) << "centred again";
    EXPECT_EQ(heardPad[3].kind, GamepadEventKind::Button);
    EXPECT_FALSE(heardPad[3].down);
    EXPECT_EQ(heardPad[4].kind, GamepadEventKind::Removed);
    EXPECT_EQ(pads.PadCount(), 0);
}

}  // namespace
}  // namespace rg::platform
