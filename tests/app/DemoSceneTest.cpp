// The demo scene through the same input path a finger takes.

#include "app/DemoScene.h"
#include "audio/SoundData.h"
#include "core/GameData.h"
#include "core/Strings.h"
#include "pools/DamageTextActivePooling.h"
#include "ui/Popup.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/EventSystem.h"
#include "platform/window/AppPauseState.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>

namespace rg::app {
namespace {

using namespace rg::platform;

// Each test gets a freshly built scene that has already run two frames, with its own store and
// folder on disk. Tests inject pointer events into the real input system and then run frames;
// nothing reacts to an event until Step is called.
class DemoSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own: parallel test processes can place the fixture at the same address.
        std::string pattern = (std::filesystem::temp_directory_path() / "rg-demo-XXXXXX").string();
        // mkdtemp writes the unique ending over the X characters in place, so the pattern must be
        // a writable string, and folder_ is taken from it only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << "mkdtemp failed";
        folder_ = pattern;
        store_ = KeyValueStore::Open(folder_.string()).store;
        ASSERT_TRUE(store_);
        paths_ = GamePaths{folder_.string(), folder_.string()};
        DataErrors errors;
        auto sounds = SoundData::Load(DataFile(kSoundDataFileName), errors);
        ASSERT_TRUE(sounds) << (errors.empty() ? "" : errors.front());
        sounds_ = std::make_unique<SoundData>(std::move(*sounds));
        {
            // The inner block ends the assembly before Step runs the first frame.
            Scene::Assembly assembly(scene_);
            // The scene gets a plain pointer to the sounds. The fixture keeps ownership, and
            // because sounds_ is declared before scene_ it is destroyed after it.
            BuildDemoScene(scene_, SceneContext{input_, ui_, audio_, render_, pause_, *store_, paths_, data_, sounds_.get(), true});
        }
        Step(2);
    }
    void TearDown() override {
        // The store is released before its folder is deleted, so it cannot touch files that are
        // already gone.
        store_.reset();
        std::filesystem::remove_all(folder_);
    }

    void Step(int frames) {
        // Time is simulated at 120 frames a second: Step(120) is exactly one second of scene time,
        // however long the machine takes.
        for (int i = 0; i < frames; ++i) scene_.Frame(1.0 / 120.0);
    }
    // Leaves the finger down: no Up is sent, so a test can go on dragging. The press gets a frame
    // of its own, so the scene sees where the finger landed before it moves.
    void Press(Vector2 at, Vector2 to) {
        input_.InjectPointer({PointerPhase::Down, at});
        Step(1);
        input_.InjectPointer({PointerPhase::Drag, to});
        Step(1);
    }

    // The game's own texts, whatever the machine's locale.
    Strings::Scope chinese_{Language::Chinese};
    std::filesystem::path folder_;
    std::unique_ptr<KeyValueStore> store_;
    GamePaths paths_;
    GameData data_;
    std::unique_ptr<SoundData> sounds_;
    // Must stay above the systems below, which take a reference to it when they are constructed.
    // Members are destroyed in reverse order, so the systems go first.
    Scene scene_;
    NullRenderBackend backend_;
    RenderSystem render_{scene_, backend_};
    InputSystem input_{scene_};
    EventSystem ui_{scene_, input_};
    AppPauseState pause_{scene_};
    AudioSystem audio_{scene_, AudioSystem::OpenBackend(true)};
};

TEST_F(DemoSceneTest, ClickingTheButtonIsHeardAndSeen) {
    AudioSource* click = scene_.Find("Tap Button")->GetComponent<AudioSource>();
    ASSERT_NE(click, nullptr);
    EXPECT_FALSE(click->isPlaying());
    const Vector2 button{540, 870};
    input_.InjectPointer({PointerPhase::Down, button});
    // Down and Up arrive within the same frame; a tap that short must still count as a click.
    input_.InjectPointer({PointerPhase::Up, button});
    Step(1);
    EXPECT_TRUE(click->isPlaying());
    Text* label = scene_.Find("Tap Button")->GetComponentInChildren<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "点了 1<sprite=0>") << "the game's own texts unless the app picks another language";
    EXPECT_GT(backend_.LastTriangles(), 100u) << "the scene draws";
}

TEST_F(DemoSceneTest, TheJoystickTurnsTheArrow) {
    Transform& arrow = scene_.Find("Arrow")->transform();
    // Pointer y grows downwards: from 1600 to 1400 is 200 up and 0 across, which is 90 degrees.
    Press({540, 1600}, {540, 1400});  // straight up
    EXPECT_NEAR(arrow.LocalEulerAngles().z, 90, 1);
    input_.InjectPointer({PointerPhase::Drag, {340, 1600}});  // to the left
    Step(1);
    // The drag is now 200 to the left of the press and level with it. The absolute value is
    // compared because 180 and -180 are the same heading.
    EXPECT_NEAR(std::abs(arrow.LocalEulerAngles().z), 180, 1);
    input_.InjectPointer({PointerPhase::Up, {340, 1600}});
    Step(1);
    EXPECT_NEAR(std::abs(arrow.LocalEulerAngles().z), 180, 1) << "the arrow keeps its last aim";
}

TEST_F(DemoSceneTest, TheSoundListPlaysEveryEffectInTurn) {
    ScopedLogCapture log;
    auto tap = [&](Vector2 at) {
        input_.InjectPointer({PointerPhase::Down, at});
        input_.InjectPointer({PointerPhase::Up, at});
        Step(1);
    };
    const Vector2 play{540, 1120}, next{870, 1120}, previous{210, 1120};
    tap(play);
    EXPECT_EQ(log->Count("Play sound Tap"), 1) << "the list starts at its first effect";
    tap(next);
    tap(play);
    EXPECT_EQ(log->Count("Play sound CollectCoin"), 1);
    tap(previous);
    // The selection goes from CollectCoin (1) back to Tap (0), then past the start to the last
    // effect, AppearBoss (35).
    tap(previous);
    tap(play);
    EXPECT_EQ(log->Count("Play sound AppearBoss"), 1) << "the list wraps around";
}

TEST_F(DemoSceneTest, NoticeOpensThePopupAndHitsPopUp) {
    // The argument true includes inactive objects; the popup starts inactive, as the check below
    // confirms.
    Popup* popup = scene_.FindObjectOfType<Popup>(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->gameObject().activeInHierarchy());
    input_.InjectPointer({PointerPhase::Down, {240, 660}});
    input_.InjectPointer({PointerPhase::Up, {240, 660}});
    Step(1);
    EXPECT_TRUE(popup->gameObject().activeInHierarchy());

    // 150 frames are 1.25 seconds.
    for (int i = 0; i < 150; ++i) Step(1);  // past the first damage number
    auto* damage = DamageTextActivePooling::Instance();
    ASSERT_NE(damage, nullptr);
    EXPECT_FALSE(damage->pools.empty());
}

// The sky: a cloud drifting right at 2 units a second and coming back round, a coin turning
// 100 degrees a second about its y axis.
TEST_F(DemoSceneTest, TheCloudDriftsRoundAndTheCoinSpins) {
    Transform& cloud = scene_.Find("Cloud")->transform();
    Transform& coin = scene_.Find("Spinning Coin")->transform();
    const float x = cloud.Position().x;
    const float turned = coin.EulerAngles().y;
    Step(120);
    EXPECT_NEAR(cloud.Position().x - x, 2.0f, 0.05f);
    // A plain difference of angles holds only while the angle does not pass 360 within this
    // second.
    EXPECT_NEAR(coin.EulerAngles().y - turned, 100.0f, 1.0f);

    // Six more seconds at 2 units each would put the cloud at x + 14 if it never came round, so a
    // position below x + 2 proves the wrap.
    Step(120 * 6);
    EXPECT_LT(cloud.Position().x, x + 2.0f) << "past the right edge it comes back in on the left";
}

}  // namespace
}  // namespace rg::app
