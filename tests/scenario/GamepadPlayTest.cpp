// A whole level played with a gamepad only: SDL's virtual joystick stands in for the pad, its
// events go through the same translation the window uses, and the navigator turns them into
// the finger's taps and the joystick's lean. From the home screen through the reels and a
// checkpoint's gifts to a win; the D-pad is the only way the focus reaches a button.

#include "scenario/ScenarioSupport.h"

#include "app/AutoplayScreens.h"
#include "app/GamepadNavigator.h"
#include "app/ReplaySession.h"
#include "core/ListExtension.h"
#include "combat/BaseEnemy.h"
#include "combat/BaseGun.h"
#include "level/LevelManager.h"
#include "train/TrainController.h"
#include "ui/Pause.h"

#include "platform/Random.h"
#include "platform/input/GamepadSdl.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/window/GamepadRumble.h"

#include <SDL.h>

#include <cmath>
#include <set>

namespace rg::scenario {
namespace {

using app::GamepadNavigator;
using app::Screen;
using platform::Vector2;

// A virtual pad attached for the test's life, its events pumped into the scene's input.
class VirtualPad {
public:
    VirtualPad() {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Railguard test pad";
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        if (index_ < 0) return;
        joystick_ = SDL_JoystickOpen(index_);
    }
    ~VirtualPad() {
        rumble_.reset();
        if (joystick_) SDL_JoystickClose(joystick_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool Ready() const { return joystick_ != nullptr; }
    // The game's vibration device opens the pad as a controller, as the window build does.
    void OpenAsController() { rumble_ = std::make_unique<platform::GamepadRumble>(); }
    int Controllers() const { return rumble_ ? rumble_->PadCount() : 0; }

    void SetButton(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }
    void SetStick(Vector2 stick) {
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, Axis(stick.x));
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, Axis(stick.y));
    }
    void Unplug() {
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        SDL_JoystickDetachVirtual(index_);
        index_ = -1;
    }
    // What the pad said since the last call, as gamepad events.
    void Pump(platform::InputSystem& input) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_CONTROLLERDEVICEREMOVED && rumble_) rumble_->OnDeviceRemoved(event.cdevice.which);
            if (auto pad = translate_.Translate(event)) input.InjectGamepad(*pad);
        }
    }

private:
    static Sint16 Axis(float value) { return static_cast<Sint16>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767)); }

    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
    std::unique_ptr<platform::GamepadRumble> rumble_;
    platform::GamepadSdl translate_;
};

class GamepadPlay : public ::testing::Test {
protected:
    GamepadPlay() { Restart(); }

    // A fresh scene from the same seed and saved values.
    void Restart() {
        navigator = nullptr;
        run.reset();
        platform::Random::Seed(kSeed);
        ListExtension::Seed(kSeed);
        run = std::make_unique<GameSceneRun>(std::map<std::string, int>{{"TutorialShowed", 1}});
    }

    void SetUp() override {
        if (!pad.Ready()) GTEST_SKIP() << "SDL has no virtual joystick here: " << SDL_GetError();
        pad.OpenAsController();
        ASSERT_EQ(pad.Controllers(), 1) << "the virtual pad is seen as a game controller";
        navigator = &GamepadNavigator::Create(run->scene, run->input, nullptr);
    }

    static constexpr std::uint64_t kSeed = 21;

    // One frame: the pad's events first, as the window's come before a frame, and a recorder
    // around it as the application has.
    void Frame() {
        pad.Pump(run->input);
        if (recorder) recorder->BeforeScene(GameSceneRun::kStep);
        if (recorder) recorder->SceneBegins();
        run->Step();
        if (recorder) recorder->AfterScene();
    }
    void Tap(SDL_GameControllerButton button) {
        pad.SetButton(button, true);
        Frame();
        pad.SetButton(button, false);
        Frame();
    }

    // Moves the focus to `target` with the D-pad, then presses A; false when the D-pad cannot
    // reach it.
    bool PressWithPad(platform::GameObject& target) {
        for (int moves = 0; moves < 12; ++moves) {
            const auto focus = navigator->Focus();
            if (focus && focus->object.Get() == &target) {
                Tap(SDL_CONTROLLER_BUTTON_A);
                return true;
            }
            SDL_GameControllerButton way = SDL_CONTROLLER_BUTTON_DPAD_DOWN;
            if (focus) {
                const Vector2 d = platform::RectTransform::Of(target).ScreenRect().Center() - focus->rect.Center();
                if (std::abs(d.x) > std::abs(d.y)) {
                    way = d.x > 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT;
                } else {
                    way = d.y > 0 ? SDL_CONTROLLER_BUTTON_DPAD_DOWN : SDL_CONTROLLER_BUTTON_DPAD_UP;
                }
            }
            Tap(way);
        }
        return false;
    }

    // The stick leans from the gun toward the nearest enemy still standing; centred when none.
    void Aim() {
        platform::Camera* camera = platform::Camera::Main(run->scene);
        const BaseGun* gun = TrainController::Instance().gun.Get();
        Vector2 lean;
        if (camera && gun) {
            const platform::Vector3 from = gun->transform().Position();
            float best = 1e9f;
            for (BaseEnemy* enemy : run->scene.FindObjectsOfType<BaseEnemy>()) {
                if (enemy->currentHp <= 0) continue;
                const platform::Vector3 at = enemy->transform().Position();
                const float d = Vector2::Distance({at.x, at.y}, {from.x, from.y});
                if (d < best) {
                    best = d;
                    lean = (camera->WorldToScreen(at) - camera->WorldToScreen(from)).Normalized();
                }
            }
        }
        pad.SetStick(lean);
    }

    // Plays level 1 from the home screen with the pad, choosing as the bot would; the screens it
    // pressed a button on.
    std::set<Screen> PlayLevelOne() {
        std::set<Screen> pressedOn;
        app::AutoplayMemory memory;
        Screen last = Screen::None;
        double since = 0;
        for (double clock = 0; clock < 400 && run->Store().GetInt("CurrentLevel", 1) == 1; clock += GameSceneRun::kStep) {
            const Screen screen = app::AutoplayScreens::Current(run->scene);
            since = screen == last ? since + GameSceneRun::kStep : 0;
            last = screen;
            // A moment for each screen to settle, as a player's eye needs.
            platform::Button* button =
                since >= 0.5 ? app::AutoplayScreens::ButtonToPress(run->scene, screen, memory) : nullptr;
            if (button) {
                pad.SetStick({});
                EXPECT_TRUE(PressWithPad(button->gameObject()))
                    << "the D-pad cannot reach '" << button->gameObject().Name() << "' on the " << app::ScreenName(screen);
                pressedOn.insert(screen);
                since = 0;
                continue;
            }
            if (screen == Screen::InLevel) Aim();
            Frame();
        }
        pad.SetStick({});
        Frame();
        return pressedOn;
    }

    std::unique_ptr<GameSceneRun> run;
    VirtualPad pad;
    std::unique_ptr<app::ReplayRecorder> recorder;
    GamepadNavigator* navigator = nullptr;
};

TEST_F(GamepadPlay, FromTheHomeScreenThroughTheReelsAndTheGiftsToAWin) {
    ASSERT_TRUE(run->BootToHome());
    const std::set<Screen> pressedOn = PlayLevelOne();
    EXPECT_EQ(run->Store().GetInt("CurrentLevel", 1), 2) << "the level was won";
    EXPECT_TRUE(pressedOn.count(Screen::Home)) << "play pressed with A";
    EXPECT_TRUE(pressedOn.count(Screen::AbilityChoice)) << "a reel taken with A";
    EXPECT_TRUE(pressedOn.count(Screen::Gifts)) << "the checkpoint's gifts answered with A";
}

TEST_F(GamepadPlay, APadRunReplaysFromItsRecordedEvents) {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("rg-pad-" + std::to_string(::getpid()) + ".replay")).string();
    ASSERT_TRUE(run->BootToHome());
    std::string error;
    app::ReplayHeader header;
    header.version = "test";
    auto writer = app::ReplayWriter::Create(file, header, error);
    ASSERT_TRUE(writer) << error;
    recorder = std::make_unique<app::ReplayRecorder>();
    recorder->AddWriter(std::move(writer));
    run->input.SetObserver(recorder.get());
    PlayLevelOne();
    ASSERT_EQ(run->Store().GetInt("CurrentLevel", 1), 2);
    run->input.SetObserver(nullptr);
    ASSERT_TRUE(recorder->Finish().empty());
    recorder.reset();
    const app::GameStateSummary played = app::GameStateSummary::Of(run->scene);

    app::ReplayLoad loaded = app::ReadReplay(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(loaded.replay) << loaded.error;
    std::size_t padEvents = 0, fingerEvents = 0;
    for (const app::ReplayEvent& e : loaded.replay->events) {
        padEvents += e.kind == app::ReplayEvent::Kind::Gamepad;
        fingerEvents += e.kind == app::ReplayEvent::Kind::Pointer;
    }
    EXPECT_GT(padEvents, 20u);
    EXPECT_EQ(fingerEvents, 0u) << "the taps and the lean follow from the pad's events";

    // The same start without the pad: the recorded events alone play the level again.
    Restart();
    GamepadNavigator::Create(run->scene, run->input, nullptr);
    ASSERT_TRUE(run->BootToHome());
    app::ReplayPlayer player(std::move(*loaded.replay), run->input, run->pause);
    while (player.NextStep()) {
        player.BeforeScene();
        run->Step();
        player.AfterScene();
    }
    EXPECT_EQ(run->Store().GetInt("CurrentLevel", 1), 2);
    EXPECT_EQ(app::GameStateSummary::Of(run->scene).Line(), played.Line());
}

TEST_F(GamepadPlay, StartAndBPauseAndContinueAndAPadPulledOutPausesTheLevel) {
    ASSERT_TRUE(run->BootToHome());
    // The focus shows as a frame above everything once the pad is used.
    EXPECT_FALSE(navigator->FocusShown());
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_TRUE(navigator->Focus());
    navigator->LateUpdate();
    EXPECT_GE(run->render.Overlay().Indices().size(), 4u * 6u) << "the focus frame's four sides";
    const auto inLevel = [&] { return app::AutoplayScreens::Current(run->scene) == Screen::InLevel; };
    const auto paused = [&] { return app::AutoplayScreens::Current(run->scene) == Screen::Pause; };
    // Play with A: the focus starts on the first button there is, and the D-pad finds play.
    ASSERT_TRUE(PressWithPad(UiManager::Instance().homePage.Get()->startLevelButton.Get()->gameObject()));
    app::AutoplayMemory memory;
    for (int i = 0; i < 120 * 20 && !inLevel(); ++i) {
        if (platform::Button* reel = app::AutoplayScreens::ButtonToPress(run->scene, app::AutoplayScreens::Current(run->scene), memory)) {
            ASSERT_TRUE(PressWithPad(reel->gameObject()));
        }
        Frame();
    }
    ASSERT_TRUE(inLevel());
    EXPECT_TRUE(navigator->FocusShown());

    Tap(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(run->StepUntil(paused, 2)) << "Start pauses";
    EXPECT_EQ(run->scene.time().TimeScale(), 0.0f);
    Tap(SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(run->StepUntil([&] { return !paused(); }, 2)) << "B continues, as Escape does";

    ASSERT_TRUE(run->StepUntil(inLevel, 10)) << "the countdown ends";
    pad.Unplug();
    Frame();
    ASSERT_TRUE(run->StepUntil(paused, 2)) << "a pad pulled out mid-level pauses it";
    EXPECT_EQ(pad.Controllers(), 0);
    // Another pad's leaving keeps the pause screen up.
    run->input.InjectGamepad({.kind = platform::GamepadEventKind::Removed, .button = {}, .down = false, .stick = {}});
    run->StepSeconds(1);
    EXPECT_TRUE(paused());
}

}  // namespace
}  // namespace rg::scenario
