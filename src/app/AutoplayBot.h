#pragma once
// The bot of `railguard --autoplay`: plays the assembled game as a player would, with one finger
// whose presses, drags and releases go into the input system at the logical positions of the
// buttons and the joystick. On each frame it reads the topmost screen (AutoplayScreens), presses
// what the policy chooses there, and in the fight holds the joystick leaning toward the nearest
// enemy or boss. It prints one line per finished level and ends when it has won the levels asked
// for (exit 0), lost the same level three times (exit 3), or seen no progress for two minutes of
// the scene's real-time clock (exit 1, naming the screen and state it is stuck in). Everything it
// reads comes from the scene, so a seeded headless run gives the same lines every time. It watches
// the rewarded videos a player would and, through TendAd, closes the full-screen ads.
//
//   AutoplayBot& bot = AutoplayBot::Create(scene, input, {.levelsToWin = 2});
//   bot.onLine = [](const std::string& line) { fmt::print("{}\n", line); };
//   bot.onFinish = [&](int code, const std::string& reason) { loop.RequestQuit(); };
//   loop.SetStepper([&](double dt) { bot.TendAd(network); network.RunFrame(dt); });

#include "app/AutoplayScreens.h"

#include "platform/Component.h"
#include "platform/Math.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace rg::platform {
class HouseAdNetwork;
class InputSystem;
class Scene;
}  // namespace rg::platform

namespace rg::app {

struct AutoplaySettings {
    int levelsToWin = 1;
    int lossesToGiveUp = 3;
    // Seconds of the scene's real-time clock without progress before the bot gives up.
    double stallSeconds = 120;
    // Stop at once when the train breaks (scenarios that must not lean on the revival).
    bool stopWhenTrainBreaks = false;
    // Real seconds between two presses, so a screen can take the first one in.
    double pressInterval = 0.4;
    ChoicePolicy policy = ChoicePolicy::Least;
};

// One finished level.
struct AutoplayLevel {
    int level = 0;
    bool won = false;
    double gameSeconds = 0;
    int trainHp = 0;
    int trainMaxHp = 0;
    int levelUps = 0;
    int coins = 0;
    // The attempt's revivals, its lowest health, the game seconds with an enemy or boss standing.
    int revivals = 0;
    int lowestHp = 0;
    double fightSeconds = 0;
    // By the type's number, in the order taken: the reels' choices and the checkpoints' gifts.
    std::vector<int> abilities;
    std::vector<int> gifts;

    // "level 3: won after 212.4 s of game time, train 640/1000 hp, level-ups 5, coins 57"
    std::string Line() const;
};

class AutoplayBot : public platform::Component {
public:
    enum class Outcome { Running, Won, GaveUp, Stuck, TrainBroke };
    // The process exit code of an outcome: 0 won, 3 gave up (or broke, when asked to stop then),
    // 1 stuck.
    static int ExitCode(Outcome outcome);

    static AutoplayBot& Create(platform::Scene& scene, platform::InputSystem& input, AutoplaySettings settings);

    AutoplaySettings settings;
    std::function<void(const std::string&)> onLine;
    // Each finished level, with what its line leaves out.
    std::function<void(const AutoplayLevel&)> onLevel;
    std::function<void(int exitCode, const std::string& reason)> onFinish;

    Outcome outcome() const { return outcome_; }
    // Why it stopped (empty while running or after winning every level asked for).
    const std::string& reason() const { return reason_; }
    const std::vector<AutoplayLevel>& levels() const { return levels_; }
    Screen screen() const { return screen_; }
    const AutoplayMemory& memory() const { return memory_; }
    // The state the stall message names: the level's place, the enemies, the train.
    std::string DescribeState() const;

    void Update() override;

    // Before each loop frame, while a full-screen ad is up (and the scene, the bot with it, gets
    // no frames): taps its close button once it may be closed, a rewarded one once it has paid.
    void TendAd(platform::HouseAdNetwork& network);

private:
    void Press(platform::Vector2 at);
    void Aim();
    void ReleaseFinger();
    void WatchLevel();
    void FinishLevel(bool won);
    // The train's health, the fight and the gifts of the level being played, once a frame.
    void Record();
    void WatchProgress();
    void Stop(Outcome outcome, std::string reason);
    // A fingerprint of everything that moves the game on; any change is progress.
    void Progress(std::vector<double>& out) const;

    platform::InputSystem* input_ = nullptr;
    Outcome outcome_ = Outcome::Running;
    std::string reason_;
    std::vector<AutoplayLevel> levels_;
    std::map<int, int> losses_;
    AutoplayMemory memory_;
    Screen screen_ = Screen::None;
    double clock_ = 0;  // the scene's real time since the bot started
    double screenSince_ = 0;
    double lastPress_ = -1e9;
    bool fingerDown_ = false;
    bool aiming_ = false;
    platform::Vector2 fingerAt_;
    // The level being played, from the moment the in-level screen shows.
    bool inLevel_ = false;
    bool seenLoadOrHome_ = false;
    int level_ = 0;
    double levelStart_ = 0;
    int coinsSeen_ = 0;
    int revivals_ = 0;
    int lowestHp_ = 0;
    int lastHp_ = 0;
    double fightSeconds_ = 0;
    std::vector<int> gifts_;
    std::size_t giftsSeen_ = 0;
    std::vector<double> lastProgress_;
    std::vector<double> progressScratch_;
    double lastProgressAt_ = 0;
};

}  // namespace rg::app
