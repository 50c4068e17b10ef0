// The application's own keys, fed through the input system as the window would: M mutes and
// unmutes everything, F12 writes a screenshot into the data folder without overwriting one.

#include "app/AppKeys.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderBackend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace rg::app {
namespace {

using namespace rg::platform;

// Writes an empty file where a screenshot was asked for.
class RecordingBackend final : public RenderBackend {
public:
    // The paths in the order they were asked for.
    std::vector<std::string> saved;
    void Render(const DrawList&, Color) override {}
    bool SaveScreenshot(const std::string& path) override {
        saved.push_back(path);
        // A real file must appear on disk: only then can the second F12 find the first name taken.
        std::ofstream(path).put('x');
        return true;
    }
    const TextMetrics& Metrics() const override { return metrics_; }

private:
    TextMetrics metrics_;
};

class AppKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::path(::testing::TempDir()) / ("railguard-keys-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        keys = std::make_unique<AppKeys>(input, audio, backend, dir.string());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Sends the press and the release before a single Dispatch, without running a scene frame. One
    // call is therefore one complete key stroke, and a toggle must flip exactly once for it.
    void Press(Key key) {
        input.InjectKey({key, true});
        input.InjectKey({key, false});
        input.Dispatch();
    }

    // The scene comes before the systems because their initializers take it, and members are built
    // in the order they are declared.
    Scene scene;
    InputSystem input{scene};
    AudioSystem audio{scene, AudioSystem::OpenBackend(true)};
    RecordingBackend backend;
    std::filesystem::path dir;
    // Declared last, so it is destroyed first, while the input, audio and backend it was built
    // with are still alive.
    std::unique_ptr<AppKeys> keys;
};

TEST_F(AppKeysTest, MTogglesTheMasterMute) {
    Press(Key::M);
    EXPECT_TRUE(audio.MasterMute());
    Press(Key::M);
    EXPECT_FALSE(audio.MasterMute());
}

TEST_F(AppKeysTest, F12SavesIntoTheDataFolderWithoutOverwriting) {
    Press(Key::F12);
    Press(Key::F12);
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(backend.saved.size(), 2u);
    for (const std::string& path : backend.saved) {
        EXPECT_EQ(std::filesystem::path(path).parent_path(), dir);
        EXPECT_EQ(std::filesystem::path(path).extension(), ".png");
        // Searching backwards from position 0 can only match at the start, so this is a test for
        // the prefix.
        EXPECT_EQ(std::filesystem::path(path).filename().string().rfind("screenshot-", 0), 0u) << path;
    }
    // The two presses follow each other at once, so a name taken only from a clock in whole
    // seconds would very likely repeat here.
    EXPECT_NE(backend.saved[0], backend.saved[1]);
}

}  // namespace
}  // namespace rg::app
