#pragma once
// Recording and playing back a session's inputs around the frame loop. The recorder sees every
// input as the input system takes it in (and the window's focus and minimise reports) and writes
// it under the frame it arrived for; the player hands the same inputs in at the same places of
// the same frames, so the game makes the same run. Both end with a hash of the game's state.
//
//   loop.SetStepper([&](double dt) {
//       recorder.BeforeScene(dt);   // or player.BeforeScene()
//       network.RunFrame(dt);
//       recorder.AfterScene();      // or player.AfterScene()
//   });

#include "app/ReplayFile.h"

#include "platform/input/InputSystem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rg::platform {
class AppPauseState;
class Scene;
}  // namespace rg::platform

namespace rg::app {

// A hash of every file under the designer data folder (names and contents, in name order) and of
// `extraFiles` (the remote configuration and ad network files when not the shipped ones).
std::uint64_t GameDataHash(const std::string& dataFolder, const std::vector<std::string>& extraFiles);

// What a replay must reproduce, with its hash.
struct GameStateSummary {
    int trainHp = 0;
    int coins = 0;
    int level = 0;
    int enemiesAlive = 0;
    std::uint64_t hash = 0;

    // "state: train 464 hp, coins 36, level 2, enemies alive 0, hash 0123456789abcdef"
    std::string Line() const;
    static GameStateSummary Of(const platform::Scene& scene);
};

class ReplayRecorder final : public platform::InputObserver {
public:
    ReplayRecorder() = default;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    void AddWriter(std::unique_ptr<ReplayWriter> writer) { writers_.push_back(std::move(writer)); }
    bool Empty() const { return writers_.empty(); }

    void BeforeScene(double step);
    void SceneBegins() { phase_ = Phase::During; }
    void AfterScene() { phase_ = Phase::Between; }

    void OnPointerInjected(const platform::PointerEvent& event) override;
    void OnKeyInjected(const platform::KeyEvent& event) override;
    void OnGamepadInjected(const platform::GamepadEvent& event) override;
    void OnWindow(platform::AppPauseState::WindowChange change, bool value);

    // Closes every file; returns the paths whose writing failed.
    std::vector<std::string> Finish();

private:
    enum class Phase { Between, Before, During };
    void Add(ReplayEvent event);

    std::vector<std::unique_ptr<ReplayWriter>> writers_;
    // Inputs that came between two frames (the window's): they belong to the next one.
    std::vector<ReplayEvent> pending_;
    Phase phase_ = Phase::Between;
};

class ReplayPlayer {
public:
    ReplayPlayer(Replay replay, platform::InputSystem& input, platform::AppPauseState& pause);

    // The next frame's time step, or nothing once every frame has run.
    std::optional<double> NextStep();
    void BeforeScene();
    void AfterScene();

    const Replay& replay() const { return replay_; }

private:
    void Hand(bool duringScene);

    Replay replay_;
    platform::InputSystem& input_;
    platform::AppPauseState& pause_;
    std::size_t frame_ = 0;  // the frame running now, counted from 1 once NextStep gave it
};

}  // namespace rg::app
