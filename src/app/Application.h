#pragma once
// The railguard program once its command line is read: opens the log and the saved values,
// makes the scene's engine systems (physics with the game's layers; a window, its renderer and
// gamepads, or nothing of that when headless) and the local outside services (analytics.jsonl
// in the data folder, the remote configuration server on --remote-config), assembles the scene
// (with the bot for --autoplay), and runs the frame loop until the window closes, a quit
// signal, --seconds, the last --screenshot or the bot's end. Then it runs the quit callbacks
// and flushes.

#include "app/CommandLine.h"
#include "app/ReplayFile.h"
#include "app/ScreenshotSchedule.h"
#include "core/GamePrefs.h"
#include "platform/Paths.h"
#include "platform/Ref.h"
#include "platform/Vibration.h"
#include "platform/services/AdNetworkSettings.h"

#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace rg::platform {
class AnalyticsFileClient;
struct HouseAdServices;
class AppPauseState;
class AssetLoader;
class AudioSystem;
class SdlRenderBackend;
class EventSystem;
class EventPump;
class FrameLoop;
class GamepadRumble;
class InputSystem;
class KeyValueStore;
class LocalRemoteConfigServer;
class MainThreadQueue;
class PhysicsSystem;
class RenderBackend;
class RenderSystem;
class Resources;
class Scene;
class Window;
}  // namespace rg::platform

namespace rg {
struct GameData;
struct SoundData;
}  // namespace rg

namespace rg::app {

class AppKeys;
class AutoplayBot;
class ReplayPlayer;
class ReplayRecorder;
struct GameTuning;

class Application {
public:
    explicit Application(Options options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The process's exit code: 0 when the run ended as asked, 1 when something failed (a line
    // saying what went to stderr).
    int Run();

private:
    // Hands the sounds to the audio backend to make ahead of their first play.
    void PrepareSounds();
    // --replay: reads the file, refuses one from another version or other data, and takes its
    // seed and settings; the run's files go to a scratch folder that starts with the recorded
    // saved values. 0, or the exit code.
    int LoadReplay();
    // The --record file and last-session.replay (the one before kept as .1).
    bool StartRecording();
    ReplayHeader MakeHeader() const;
    std::uint64_t DataHash(const std::optional<std::string>& remoteConfig,
                           const std::optional<std::string>& adNetwork) const;
    void Step(double dt);
    bool OpenFiles();
    bool LoadData();
    int CheckData();
    // Tells the player, once, that the saved values were unusable or cannot be saved.
    void ShowStoreNotice();
    bool OpenDisplay();
    void MakeSystems();
    // The local analytics and remote configuration services the scene reports to and fetches from.
    void MakeServices();
    // The file the remote configuration server serves (--remote-config, or the shipped one).
    std::string RemoteConfigFile() const;
    std::string AdNetworkFile() const;
    // The --autoplay bot; its end sets the exit code and quits the loop.
    // Saves the profile at `level`, tutorial seen, with a campaign's coins; false (message
    // printed) for a level the table lacks.
    bool PlaceAtLevel(int level);
    void StartBot();
    void AfterFrame(double clock);
    int Finish();

    // Removes the folder it holds when destroyed.
    struct ScratchFolder {
        std::string path;
        ScratchFolder() = default;
        ScratchFolder(const ScratchFolder&) = delete;
        ScratchFolder& operator=(const ScratchFolder&) = delete;
        ~ScratchFolder();
    };

    Options options_;
    ScratchFolder replayFolder_;  // first, so it goes after everything that writes into it
    std::optional<Replay> replay_;
    std::uint64_t seed_ = 0;
    std::int64_t clockStart_ = 0;  // UTC ticks the session's clocks start from
    platform::GamePaths paths_;
    std::unique_ptr<platform::KeyValueStore> store_;
    std::unique_ptr<GamePrefs::Attachment> prefs_;  // game code reaches the store through it
    std::unique_ptr<GameData> data_;
    std::unique_ptr<SoundData> sounds_;
    std::unique_ptr<GameTuning> tuning_;
    std::unique_ptr<platform::Scene> scene_;
    // Declared in the order they need each other; destroyed the other way round, scene last.
    // The services' completions run on the queue, a system of the scene: it goes before the
    // scene, and the services holding it before the queue.
    std::unique_ptr<platform::MainThreadQueue> serviceQueue_;
    std::unique_ptr<platform::AnalyticsFileClient> analyticsFile_;
    std::unique_ptr<platform::LocalRemoteConfigServer> remoteServer_;
    // The house-ad network and its clients; destroyed before the scene, after the loop.
    std::unique_ptr<platform::HouseAdServices> houseAds_;
    std::optional<platform::AdNetworkSettings> adSettings_;  // read and checked with the other data
    platform::Ref<AutoplayBot> bot_;  // with --autoplay
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<platform::RenderBackend> backend_;
    const platform::SdlRenderBackend* windowBackend_ = nullptr;  // backend_, when it draws in the window
    std::unique_ptr<platform::RenderSystem> render_;
    std::unique_ptr<platform::InputSystem> input_;
    std::unique_ptr<platform::EventSystem> ui_;  // after the input system it listens to
    std::unique_ptr<platform::AppPauseState> pause_;
    std::unique_ptr<platform::PhysicsSystem> physics_;  // before any collider wakes
    std::unique_ptr<platform::Resources> resources_;  // templates by name ("Tutorial")
    std::unique_ptr<platform::AssetLoader> assets_;   // templates loaded by key
    std::unique_ptr<platform::AudioSystem> audio_;
    std::unique_ptr<platform::GamepadRumble> gamepads_;
    std::unique_ptr<platform::Vibration::Binding> vibration_;
    std::unique_ptr<AppKeys> keys_;
    std::unique_ptr<platform::EventPump> events_;
    std::unique_ptr<ReplayRecorder> recorder_;
    std::unique_ptr<ReplayPlayer> player_;
    std::unique_ptr<platform::FrameLoop> loop_;
    ScreenshotSchedule screenshots_;
    int exitCode_ = 0;
    std::unique_ptr<std::ofstream> botReport_;
    // From the start to the first picture in the window, logged once.
    std::chrono::steady_clock::time_point startedAt_ = std::chrono::steady_clock::now();
    bool firstPresentLogged_ = false;
};

}  // namespace rg::app
