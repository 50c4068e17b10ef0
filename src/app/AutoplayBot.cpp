/*
 * Drives the game from inside the scene with injected pointer events and decides when the run is
 * over. Each frame, Update advances a real-time clock, reads the topmost screen and runs the level
 * and stall watchers, then either steers the joystick or taps one button. WatchLevel opens and
 * closes an attempt, Record samples it in between, and FinishLevel turns the samples into a result
 * and checks the win and loss limits. Aiming, tapping and ad closing share one finger, so a held
 * finger is lifted before a tap goes down. Once Stop sets the outcome, Update and TendAd return
 * without acting.
 */
#include "app/AutoplayBot.h"

#include "combat/BaseBoss.h"
#include "combat/BaseEnemy.h"
#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "progression/AbilitesSystem.h"
#include "train/TrainController.h"
#include "ui/Tutorial.h"
#include "ui/UiManager.h"
#include "ui/WinPopup.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/services/HouseAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/RectTransform.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace rg::app {

using namespace rg::platform;

namespace {

// How far the finger leans the knob from the ring's centre, in logical pixels.
constexpr float kLean = 120;
// The tutorial takes a tap once its hand has pressed.
constexpr double kTutorialTapAfter = 1.5;
// Spaces repeated taps while the lesson stays up: an overlay showing since 20.0 is tapped at about
// 21.5, then at about 22.5 if it is still there.
constexpr double kTutorialTapInterval = 1.0;

bool Shown(const Component* component) { return component && component->gameObject().activeInHierarchy(); }

// The screens a level is played on; the level counts as started once one of them shows after a
// load or the home screen.
bool PlayScreen(Screen screen) {
    // Tutorial and AbilityChoice cover the in-level page in AutoplayScreens::Current, so a level
    // that opens under one of them counts as started without waiting for it to close.
    return screen == Screen::InLevel || screen == Screen::Tutorial || screen == Screen::AbilityChoice;
}

}  // namespace

std::string AutoplayLevel::Line() const {
    return fmt::format("level {}: {} after {:.1f} s of game time, train {}/{} hp, level-ups {}, coins {}", level,
                       won ? "won" : "lost", gameSeconds, std::max(trainHp, 0), trainMaxHp, levelUps, coins);
}

// Running maps to 0, so asking before the bot has stopped reports no failure. The return after the
// switch covers a value outside the enum.
int AutoplayBot::ExitCode(Outcome outcome) {
    switch (outcome) {
        case Outcome::Running:
        case Outcome::Won: return 0;
        case Outcome::Stuck: return 1;
        case Outcome::GaveUp:
        case Outcome::TrainBroke: return 3;
    }
    return 1;
}

// The bot keeps a plain pointer to the input system, which must outlive its use, and Update does
// nothing until that pointer is set. The policy is copied into memory_, where the reel choice
// reads it, so changing settings.policy later does not alter the choices.
AutoplayBot& AutoplayBot::Create(Scene& scene, InputSystem& input, AutoplaySettings settings) {
    AutoplayBot& bot = scene.CreateObject("AutoplayBot").AddComponent<AutoplayBot>();
    bot.input_ = &input;
    bot.settings = settings;
    bot.memory_.policy = settings.policy;
    return bot;
}

void AutoplayBot::Update() {
    if (outcome_ != Outcome::Running || !input_) return;
    clock_ += time().UnscaledDeltaTime();
    const Screen now = AutoplayScreens::Current(scene());
    if (now != screen_) {
        screen_ = now;
        screenSince_ = clock_;
        // Set only on a change of screen; WatchLevel clears it when it opens an attempt, so one
        // load or home visit can start at most one level.
        if (now == Screen::Loading || now == Screen::Home) seenLoadOrHome_ = true;
    }
    // The watchers run before any press, so a result screen is recorded before the bot taps it
    // away. Either one may call Stop, hence the outcome check after each.
    WatchLevel();
    if (outcome_ != Outcome::Running) return;
    WatchProgress();
    if (outcome_ != Outcome::Running) return;

    // Both waits must pass. With the 0.4 s interval, a screen that appeared at 10.0 after a press
    // at 9.8 is first tapped at 10.4. lastPress_ starts far in the past, so the first press waits
    // only for its screen.
    const bool settled = clock_ - screenSince_ >= settings.pressInterval && clock_ - lastPress_ >= settings.pressInterval;
    if (screen_ == Screen::InLevel) {
        Aim();
        return;
    }
    // The joystick finger stays down between frames, so it has to be lifted when another screen
    // covers the fight.
    if (aiming_) ReleaseFinger();
    if (screen_ == Screen::Tutorial) {
        GameObject* overlay = AutoplayScreens::TutorialOverlay(scene());
        if (overlay && clock_ - screenSince_ >= kTutorialTapAfter && clock_ - lastPress_ >= kTutorialTapInterval) {
            // Only the lesson's tap area ends it, not the whole overlay.
            Tutorial* lesson = overlay->GetComponent<Tutorial>();
            Press(AutoplayScreens::TapPoint(lesson && lesson->myButton ? lesson->myButton->gameObject() : *overlay));
        }
        return;
    }
    if (!settled) return;
    // ButtonToPress notes its choice in memory_ (a reel taken, a video used), so call it only when
    // the press follows at once. Null means nothing can be pressed yet, and the next frame asks
    // again.
    if (Button* button = AutoplayScreens::ButtonToPress(scene(), screen_, memory_)) {
        Press(AutoplayScreens::TapPoint(button->gameObject()));
    }
}

void AutoplayBot::TendAd(HouseAdNetwork& network) {
    if (outcome_ != Outcome::Running || !input_) return;
    const std::optional<HouseAdCard> card = network.Card();
    if (!card) return;
    // A rewarded card waits for its reward even if it is already closable; closing it earlier
    // would forfeit what the bot watched it for.
    const bool mayClose = card->format == AdFormat::Rewarded ? card->rewardEarned : card->closable;
    if (!mayClose) return;
    // A finger still down on the game would keep the card from taking the tap.
    ReleaseFinger();
    const Vector2 at = card->closeButton.Center();
    input_->InjectPointer({PointerPhase::Down, at});
    input_->InjectPointer({PointerPhase::Up, at});
}

// Down and Up go in together as a complete tap. A held finger is lifted first, so the input system
// does not get two Downs in a row from the same finger.
void AutoplayBot::Press(Vector2 at) {
    if (fingerDown_) ReleaseFinger();
    input_->InjectPointer({PointerPhase::Down, at});
    input_->InjectPointer({PointerPhase::Up, at});
    lastPress_ = clock_;
}

void AutoplayBot::ReleaseFinger() {
    if (fingerDown_) input_->InjectPointer({PointerPhase::Up, fingerAt_});
    fingerDown_ = false;
    aiming_ = false;
}

// Takes two frames to begin: the first puts the finger down, later ones drag it. Distance is
// measured in the x/y plane, ignoring z, and the strict comparison keeps the first candidate among
// equals, with the boss considered last.
void AutoplayBot::Aim() {
    UiManager& ui = UiManager::Instance();
    FloatingJoystick* stick = ui.joystick.Get();
    Camera* camera = Camera::Main(scene());
    if (!stick || !Shown(stick) || !camera || !TrainController::Instance().gun.Get()) return;
    const Vector3 gun = TrainController::Instance().gun.Get()->transform().Position();

    // The nearest enemy or boss still standing.
    bool found = false;
    Vector3 target;
    float best = 0;
    auto consider = [&](Vector3 at) {
        const float d = Vector2::Distance({at.x, at.y}, {gun.x, gun.y});
        if (!found || d < best) {
            found = true;
            best = d;
            target = at;
        }
    };
    for (BaseEnemy* enemy : scene().Listed<BaseEnemy>()) {
        if (Scene::Found(*enemy) && enemy->currentHp > 0) consider(enemy->transform().Position());
    }
    if (const BaseBoss* boss = LevelManager::Instance().currentBoss.Get(); boss && boss->currentHp > 0) {
        consider(boss->transform().Position());
    }
    if (!found) {
        if (aiming_) ReleaseFinger();
        return;
    }
    if (!aiming_) {
        // The finger goes down on the touch area; the ring appears next frame.
        fingerAt_ = AutoplayScreens::TapPoint(stick->gameObject());
        input_->InjectPointer({PointerPhase::Down, fingerAt_});
        fingerDown_ = true;
        aiming_ = true;
        return;
    }
    const RectTransform* ring = stick->background.Get();
    if (!ring) return;
    const Vector2 from = camera->WorldToScreen(gun);
    const Vector2 to = camera->WorldToScreen(target);
    const Vector2 direction = to - from;
    // With gun and target at practically the same screen point there is no direction to normalise,
    // so the finger stays where it was.
    if (direction.Magnitude() < 1e-3f) return;
    // Only the direction counts, not how far the target is: a target offset by (0, -200) on screen
    // puts the finger at the ring's centre plus (0, -120).
    fingerAt_ = ring->ScreenRect().Center() + direction.Normalized() * kLean;
    input_->InjectPointer({PointerPhase::Drag, fingerAt_});
}

// Between levels it waits for a play screen after a load or home screen; during a level it samples
// the state and looks for the end. Returning to play without a load or home screen does not open a
// new attempt.
void AutoplayBot::WatchLevel() {
    LevelManager& level = LevelManager::Instance();
    if (!inLevel_) {
        if (seenLoadOrHome_ && PlayScreen(screen_)) {
            inLevel_ = true;
            seenLoadOrHome_ = false;
            level_ = level.CurrentLevel();
            levelStart_ = time().GameTime();
            coinsSeen_ = 0;
            revivals_ = 0;
            lowestHp_ = lastHp_ = TrainController::Instance().CurrentHp();
            fightSeconds_ = 0;
            gifts_.clear();
            giftsSeen_ = 0;
            memory_.levelChoices.clear();
            // The attempt number limits AutoplayScreens to one video per attempt for the revival
            // and the multiplier, so a replay of the same level gets fresh ones.
            ++memory_.attempt;
            Log::Infof("Autoplay: level {} started", level_);
        }
        return;
    }
    const GameManager& game = GameManager::Instance();
    // Holds the count from the last frame before the result screen, so changes to the game's
    // counter while that screen is up do not reach the report.
    if (screen_ != Screen::Result) coinsSeen_ = game.coinLostInLevel;
    Record();
    // The result screen says which it was; the level number does not (the last level stays).
    if (screen_ == Screen::Result) {
        const WinPopup* popup = UiManager::Instance().winPopup.Get();
        const GameObject* win = popup ? popup->mainWin.Get() : nullptr;
        FinishLevel(win && win->activeInHierarchy());
    } else if (settings.stopWhenTrainBreaks && TrainController::Instance().CurrentHp() <= 0) {
        Stop(Outcome::TrainBroke, fmt::format("the train broke on level {} ({})", level_, DescribeState()));
    }
}

void AutoplayBot::Record() {
    const int hp = std::max(TrainController::Instance().CurrentHp(), 0);
    // Health back from nothing is the revival.
    if (lastHp_ <= 0 && hp > 0) ++revivals_;
    lastHp_ = hp;
    lowestHp_ = std::min(lowestHp_, hp);
    const LevelManager& level = LevelManager::Instance();
    const BaseBoss* boss = level.currentBoss.Get();
    // Adds scaled game time, unlike the bot's own clock, which runs on unscaled time.
    if (level.enemySpawnedCount > 0 || (boss && boss->currentHp > 0)) fightSeconds_ += time().DeltaTime();
    // Taken gifts wait in the ability system until the station applies them.
    const std::vector<AbilityType>& held = AbilitesSystem::Instance().abilityGiftSelects;
    // giftsSeen_ is how many entries of the list are already copied. After two copied gifts the
    // list may empty, and 0 < 2 resets the mark, so the next gift, at index 0, is copied too.
    if (held.size() < giftsSeen_) giftsSeen_ = 0;
    for (; giftsSeen_ < held.size(); ++giftsSeen_) gifts_.push_back(static_cast<int>(held[giftsSeen_]));
}

// Clearing inLevel_ first makes the report happen once, although the result screen stays up for
// more frames. The listeners hear of the level before Stop can call onFinish.
void AutoplayBot::FinishLevel(bool won) {
    inLevel_ = false;
    const TrainController& train = TrainController::Instance();
    AutoplayLevel result;
    result.level = level_;
    result.won = won;
    result.gameSeconds = time().GameTime() - levelStart_;
    result.trainHp = std::max(train.CurrentHp(), 0);
    result.trainMaxHp = train.trainInfo.hp;
    // The train starts at level 1, so reaching level 6 reports 5 level-ups.
    result.levelUps = GameManager::Instance().CurrentTrainLevel() - 1;
    result.coins = coinsSeen_;
    result.revivals = revivals_;
    result.lowestHp = lowestHp_;
    result.fightSeconds = fightSeconds_;
    result.abilities = memory_.levelChoices;
    result.gifts = gifts_;
    levels_.push_back(result);
    const std::string line = result.Line();
    Log::Info("Autoplay: " + line);
    if (onLine) onLine(line);
    if (onLevel) onLevel(result);

    if (won) {
        int wins = 0;
        // Wins are counted over the whole run, so win, loss, win satisfies a target of 2.
        for (const AutoplayLevel& played : levels_) wins += played.won ? 1 : 0;
        if (wins >= settings.levelsToWin) Stop(Outcome::Won, "");
        return;
    }
    // Losses add up per level number and a win does not clear them; losing level 4 twice and level
    // 5 once leaves both below a limit of 3.
    if (++losses_[level_] >= settings.lossesToGiveUp) {
        Stop(Outcome::GaveUp, fmt::format("lost level {} {} times", level_, losses_[level_]));
    }
}

// Holds no clock value, since that would differ every frame and hide a stall. The screen is
// included, so moving between screens counts as progress.
void AutoplayBot::Progress(std::vector<double>& out) const {
    const LevelManager& level = LevelManager::Instance();
    const GameManager& game = GameManager::Instance();
    out.assign({static_cast<double>(screen_),
                            static_cast<double>(level.currentLevel),
                            static_cast<double>(level.checkpointIndex),
                            static_cast<double>(level.waveIndex),
                            static_cast<double>(level.turnIndex),
                            static_cast<double>(level.enemySpawnedCount),
                            level.isTrainMovedToBeforeGate ? 1.0 : 0.0,
                            level.currentBoss.Get() ? 1.0 : 0.0,
                            level.currentBoss.Get() ? static_cast<double>(level.currentBoss.Get()->currentHp) : 0.0,
                            static_cast<double>(TrainController::Instance().CurrentHp()),
                            game.totalExp,
                            static_cast<double>(game.currentCoin),
                            static_cast<double>(game.coinLostInLevel),
                            static_cast<double>(game.currentEgg),
                            static_cast<double>(game.currentTrainLevel),
                            GameManager::IsPauseGame ? 1.0 : 0.0});
    double enemies = 0, health = 0;
    for (const BaseEnemy* enemy : scene().Listed<BaseEnemy>()) {
        if (!Scene::Found(*enemy)) continue;
        enemies += 1;
        health += enemy->currentHp;
    }
    out.push_back(enemies);
    out.push_back(health);
    // The station sliding in or out, to a tenth of a unit.
    if (const Station* station = level.station.Get()) {
        // Rounding keeps tiny drift from passing as progress: 3.11 and 3.14 both give 31, while
        // 3.16 gives 32.
        out.push_back(std::round(station->transform().Position().x * 10));
    }
}

void AutoplayBot::WatchProgress() {
    // Two buffers taking turns, so watching allocates nothing frame to frame.
    std::vector<double>& now = progressScratch_;
    Progress(now);
    if (now != lastProgress_) {
        // The swap keeps the new fingerprint and leaves the old storage in the scratch buffer for
        // the next frame. lastProgress_ starts empty, so the first frame always counts as
        // progress.
        lastProgress_.swap(now);
        lastProgressAt_ = clock_;
        return;
    }
    if (clock_ - lastProgressAt_ >= settings.stallSeconds) {
        Stop(Outcome::Stuck, fmt::format("no progress for {:.0f} s on the {} screen ({})", settings.stallSeconds,
                                         ScreenName(screen_), DescribeState()));
    }
}

std::string AutoplayBot::DescribeState() const {
    const LevelManager& level = LevelManager::Instance();
    const TrainController& train = TrainController::Instance();
    int enemies = 0;
    // Counts only enemies with health left, whereas Progress counts each one found, so the two
    // figures can differ.
    for (const BaseEnemy* enemy : scene().Listed<BaseEnemy>()) enemies += Scene::Found(*enemy) && enemy->currentHp > 0 ? 1 : 0;
    return fmt::format(
        "level {} checkpoint {} wave {} turn {}, {} enemies alive, {} spawned this turn, boss {}{}, "
        "train {}/{} hp{}{}",
        level.currentLevel, level.checkpointIndex, level.waveIndex, level.turnIndex, enemies,
        level.enemySpawnedCount,
        level.currentBoss.Get() ? fmt::format("with {} hp", level.currentBoss.Get()->currentHp) : "absent",
        level.isHasBossInTurn ? " (boss turn)" : "", train.CurrentHp(), train.trainInfo.hp,
        level.isTrainMovedToBeforeGate ? ", stopped before the gate" : "",
        GameManager::IsPauseGame ? ", ride paused" : "");
}

// The outcome is set before the finger is lifted and onFinish runs, so the callback sees the final
// state. An empty reason, as after winning, is not logged but is still passed on.
void AutoplayBot::Stop(Outcome outcome, std::string reason) {
    outcome_ = outcome;
    reason_ = std::move(reason);
    ReleaseFinger();
    if (!reason_.empty()) Log::Info("Autoplay: stopped: " + reason_);
    if (onFinish) onFinish(ExitCode(outcome_), reason_);
}

}  // namespace rg::app
