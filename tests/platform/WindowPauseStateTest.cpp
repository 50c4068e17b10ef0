// The app's paused state: one pause and one resume per change of focus, minimise or a pause
// raised from code, never two in a row, none at start-up.

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/window/AppPauseState.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace rg::platform {
namespace {

class PauseListener : public Component {
public:
    std::string* heard = nullptr;
    void OnApplicationPause(bool paused) override { *heard += paused ? "P" : "R"; }
};

enum class Step { FocusLost, FocusGained, Minimised, Restored, CodePause, CodeResume };

struct PauseCase {
    const char* name;
    std::vector<Step> steps;
    const char* expected;  // what the scene hears: P pause, R resume
    bool pausedAtEnd;
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class AppPauseSequence : public ::testing::TestWithParam<PauseCase> {};

TEST_P(AppPauseSequence, SceneHearsOneEventPerChange) {
    const PauseCase& c = GetParam();
    Scene scene;
    AppPauseState pause(scene);
    std::string heard, listened;
    scene.CreateObject("listener").AddComponent<PauseListener>().heard = &heard;
    pause.AddListener([&](bool paused) { listened += paused ? "P" : "R"; });

    for (Step step : c.steps) {
        switch (step) {
            case Step::FocusLost: pause.SetFocused(false); break;
            case Step::FocusGained: pause.SetFocused(true); break;
            case Step::Minimised: pause.SetMinimised(true); break;
            case Step::Restored: pause.SetMinimised(false); break;
            case Step::CodePause: pause.RequestPause(true); break;
            case Step::CodeResume: pause.RequestPause(false); break;
        }
    }
    EXPECT_EQ(heard, c.expected);
    EXPECT_EQ(listened, c.expected);
    EXPECT_EQ(pause.Paused(), c.pausedAtEnd);
}

using S = Step;
INSTANTIATE_TEST_SUITE_P(
    Window, AppPauseSequence,
    ::testing::Values(
        // A window manager reports focus and a shown window when the window opens: no resume.
        PauseCase{"StartUpIsSilent", {S::FocusGained, S::Restored}, "", false},
        PauseCase{"FocusLostAndRegained", {S::FocusLost, S::FocusGained}, "PR", false},
        PauseCase{"RepeatedFocusLossPausesOnce", {S::FocusLost, S::FocusLost, S::FocusGained, S::FocusGained}, "PR", false},
        PauseCase{"MinimiseAndRestore", {S::Minimised, S::Restored}, "PR", false},
        // Minimising also takes the focus away; the resume waits for both to come back.
        PauseCase{"MinimiseThenFocusLoss", {S::Minimised, S::FocusLost, S::Restored, S::FocusGained}, "PR", false},
        PauseCase{"RestoredButNotFocused", {S::FocusLost, S::Minimised, S::Restored}, "P", true},
        PauseCase{"CodePauseAndResume", {S::CodePause, S::CodeResume}, "PR", false},
        // An ad's pause holds while the window comes and goes, and the other way round.
        PauseCase{"CodePauseOutlastsFocus", {S::CodePause, S::FocusLost, S::FocusGained}, "P", true},
        PauseCase{"FocusOutlastsCodePause", {S::FocusLost, S::CodePause, S::CodeResume, S::FocusGained}, "PR", false},
        PauseCase{"CodeResumeWithoutPause", {S::CodeResume, S::CodeResume}, "", false},
        PauseCase{"TwoRoundTrips", {S::FocusLost, S::FocusGained, S::Minimised, S::Restored}, "PRPR", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppPauseState, MinimisedIsSeparateFromPausedAndFoundThroughTheScene) {
    Scene scene;
    AppPauseState pause(scene);
    EXPECT_EQ(AppPauseState::Of(scene), &pause);
    pause.SetFocused(false);
    EXPECT_TRUE(pause.Paused());
    EXPECT_FALSE(pause.Minimised()) << "an unfocused window still draws";
    pause.SetMinimised(true);
    EXPECT_TRUE(pause.Minimised());
}

TEST(AppPauseState, ListenerRaisingAPauseFromInsideDoesNotRepeatTheEvent) {
    Scene scene;
    AppPauseState pause(scene);
    std::string events;
    pause.AddListener([&](bool paused) {
        events += paused ? "P" : "R";
        if (paused) pause.RequestPause(true);  // e.g. an ad opening on the way out
    });
    pause.SetFocused(false);
    pause.SetFocused(true);
    EXPECT_EQ(events, "P");
    pause.RequestPause(false);
    EXPECT_EQ(events, "PR");
}

}  // namespace
}  // namespace rg::platform
