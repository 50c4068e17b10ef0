/*
 * Keeps the player's coins and eggs, the experience and level of the train and the pause state,
 * and passes changes on to the train, the HUD and the level manager. Start loads the saved totals,
 * and both Start and StartGame go through ResetState. IncreaseExp counts gained levels in
 * levelTrainIncreased, and ShowSelectAbility spends them one at a time before the ride goes on.
 * There are two separate pauses: PauseGame stops the clock, while PauseAll stops only the ride and
 * leaves time running.
 */
#include "core/GameManager.h"

#include "core/Common.h"

#include "audio/SoundManager.h"
#include "core/GamePrefs.h"
#include "core/SaveKeyName.h"
#include "core/TweenID.h"
#include "level/LevelManager.h"
#include "pools/FloatingTextPooling.h"
#include "pools/ObjectPooling.h"
#include "progression/AbilitesSystem.h"
#include "progression/ExpProcessUI.h"
#include "train/TrainController.h"
#include "ui/UiManager.h"
#include "view/ParallaxManager.h"

#include "platform/Log.h"
#include "platform/tween/TweenManager.h"

#include <array>

namespace rg {
namespace {

using platform::Log;
using platform::Vector3;

// The tweens of the ride that the ride pause stops.
constexpr std::array<const char*, 3> kRideTweens = {
    TweenID::TrainUIMoveToNextCheckpoint, TweenID::ExpMoveBackX, TweenID::TrainMoveToCheckpoint};

}  // namespace

void GameManager::Start() {
    // Loading goes through the setters so that a HUD already present shows the saved totals.
    SetCurrentCoin(GamePrefs::GetInt(SaveKeyName::CurrentCoin, 0));
    SetCurrentEgg(GamePrefs::GetInt(SaveKeyName::CurrentEgg, 0));
    ResetState();
}

void GameManager::OnApplicationPause(bool paused) {
    platform::Time& clock = time();
    if (paused) {
        // Must be read before the scale is set to 0, or the flag would never be true. It notes
        // whether this pause is the one that stopped the clock, so only then does resuming start
        // it.
        isChangeTimeScale = clock.TimeScale() == 1.0f;
        clock.SetTimeScale(0);
    } else if (isChangeTimeScale) {
        // A game frozen by the pause screen or the revival offer stays frozen.
        clock.SetTimeScale(1);
    }
}

// Sets the field, saves it and updates the HUD together; without a HUD the value is still saved.
void GameManager::SetCurrentCoin(int value) {
    currentCoin = value;
    GamePrefs::SetInt(SaveKeyName::CurrentCoin, currentCoin);
    if (InGamePopup* hud = UiManager::Instance().inGamePopup.Get()) hud->UpdateCoinUi(currentCoin);
}

void GameManager::SetCurrentEgg(int value) {
    currentEgg = value;
    GamePrefs::SetInt(SaveKeyName::CurrentEgg, currentEgg);
    if (InGamePopup* hud = UiManager::Instance().inGamePopup.Get()) hud->UpdateEggUi(currentEgg);
}

void GameManager::StartGame() {
    coinLostInLevel = 0;
    if (SoundManager* sound = SoundManager::Instance()) sound->ChangeHomeToInGame();
    ResetState();
    IsPauseGame = false;
    if (isHasEgg) {
        isHasEgg = false;
        // The egg object is only hidden, not destroyed, because SpawnEgg uses the same one again.
        if (Egg* lying = egg.Get()) lying->gameObject().SetActive(false);
    }
    eggLostCount = 0;
    // Made now, switched off, rather than when the first boss falls in the fight.
    if (!egg && eggTemplate) {
        // Runs once as long as the egg lives, since `egg` then refers to it. It stays inactive
        // until SpawnEgg drops it.
        Egg& made = eggTemplate.InstantiateInactive(scene(), &transform());
        made.transform().SetEulerAngles(Vector3());
        egg = &made;
    }
}

void GameManager::ResetState() {
    AbilitesSystem::Instance().ResetAbilityChoosed();
    // The train and gun records are handed over before TrainController::ResetState is called
    // below.
    InitTrainInfo();
    InitGunInfo();
    totalExp = 0;
    currentTrainLevel = 1;
    if (trainExpData.exps.size() < 3) {
        Log::Warningf("GameManager: the experience table has {} entries; the train needs at least 3 "
                      "(levels 0, 1 and 2) to level up",
                      trainExpData.exps.size());
    }
    // The train starts at level 1, so the bar gets the distance from threshold 1 to threshold 2.
    if (ExpProcessUI* bar = ExpBar()) bar->ResetFill(1, SpanAbove(1));
    TrainController::Instance().ResetState(true);
    ResetAllInGamePlaying();
    isReviveShown = false;
}

void GameManager::InitTrainInfo() {
    currentTrainIndex = GamePrefs::GetInt(SaveKeyName::CurrentTrainIndex, 0);
    const auto& trains = trainData.trains;
    if (trains.empty()) {
        Log::Error("GameManager: the train table is empty; the train keeps its previous record");
        return;
    }
    // The saved index may be negative or come from a longer table, so it is checked before use.
    // The size is cast to int to keep the comparison signed.
    if (currentTrainIndex < 0 || currentTrainIndex >= static_cast<int>(trains.size())) {
        Log::Errorf("GameManager: saved {} {} is outside the train table ({} trains); using train 0",
                    SaveKeyName::CurrentTrainIndex, currentTrainIndex, trains.size());
        // Only the field is corrected; the saved setting stays as it is, so the message returns at
        // the next reset.
        currentTrainIndex = 0;
    }
    TrainController::Instance().InitInfo(trains[currentTrainIndex]);
}

void GameManager::InitGunInfo() {
    currentGunIndex = GamePrefs::GetInt(SaveKeyName::CurrentGunIndex, 0);
    const auto& guns = gunData.guns;
    if (guns.empty()) {
        Log::Error("GameManager: the gun table is empty; the gun keeps its previous record");
        return;
    }
    if (currentGunIndex < 0 || currentGunIndex >= static_cast<int>(guns.size())) {
        Log::Errorf("GameManager: saved {} {} is outside the gun table ({} guns); using gun 0",
                    SaveKeyName::CurrentGunIndex, currentGunIndex, guns.size());
        currentGunIndex = 0;
    }
    if (BaseGun* gun = TrainController::Instance().gun.Get()) gun->InitInfo(guns[currentGunIndex]);
}

// The table is indexed by level, so its last index is the last level: 4 entries give level 3. With
// fewer than 2 entries the answer is 1, the starting level, and IncreaseExp never raises it.
int GameManager::LastTrainLevel() const {
    const int entries = static_cast<int>(trainExpData.exps.size());
    return entries >= 2 ? entries - 1 : 1;
}

// Clamps the level to the table, so callers may ask one below or above it. With thresholds 0, 0,
// 10, 25, level 5 gives 25 and level -1 gives 0; an empty table gives 0.
int GameManager::Threshold(int level) const {
    const auto& exps = trainExpData.exps;
    if (exps.empty()) return 0;
    if (level < 0) return exps.front();
    if (level >= static_cast<int>(exps.size())) return exps.back();
    return exps[level];
}

// The length of the experience bar at a level. With thresholds 0, 0, 10, 25, level 1 gives 10 and
// level 2 gives 15. The last level has no next threshold, so it repeats the step before it, 25 -
// 10 = 15, and uses 1 if that step is not positive.
int GameManager::SpanAbove(int level) const {
    if (level < LastTrainLevel()) return Threshold(level + 1) - Threshold(level);
    const int lastStep = Threshold(level) - Threshold(level - 1);
    return lastStep > 0 ? lastStep : 1;
}

// Null when the HUD or its bar is missing, so callers test the result.
ExpProcessUI* GameManager::ExpBar() const {
    InGamePopup* hud = UiManager::Instance().inGamePopup.Get();
    return hud ? hud->expProcessUi.Get() : nullptr;
}

void GameManager::IncreaseExp(float exp) {
    totalExp += exp;
    // Taken before the level changes, so it describes the level at which the experience arrived.
    // At the last level the bar is held full while totalExp goes on growing.
    const bool atLastLevel = currentTrainLevel >= LastTrainLevel();
    if (ExpProcessUI* bar = ExpBar()) {
        bar->UpdateFill(atLastLevel ? static_cast<float>(SpanAbove(currentTrainLevel))
                                    : totalExp - static_cast<float>(Threshold(currentTrainLevel)));
    }
    if (atLastLevel || totalExp < static_cast<float>(Threshold(currentTrainLevel + 1))) return;

    // One level per call; experience past the next threshold counts at the next call.
    currentTrainLevel += 1;
    // One choice of ability is owed for each level gained; ShowSelectAbility pays it off. With
    // thresholds 0, 0, 10, 25, a total of 12 at level 1 brings level 2, and the extra 2 show on
    // the bar at the next call.
    levelTrainIncreased += 1;
    TrainController::Instance().ShowLevelUpfx();
    if (ExpProcessUI* bar = ExpBar()) {
        const int span = SpanAbove(currentTrainLevel);
        bar->ResetFill(currentTrainLevel, span);
        // ResetFill has just restarted the bar, so on reaching the last level it is filled again
        // at once.
        if (currentTrainLevel >= LastTrainLevel()) bar->UpdateFill(static_cast<float>(span));
    }
}

void GameManager::ShowSelectAbility(float delayTimeShowPopup) {
    // No choice is owed any more: the popup closes, the ride resumes and the next wave or
    // checkpoint is scheduled.
    if (levelTrainIncreased <= 0) {
        if (SelectAbilityPopup* popup = UiManager::Instance().selectAbilityPopup.Get()) popup->Close();
        ContinueAll();
        LevelManager::Instance().DelayNextWaveOrCheckpoint();
        return;
    }
    // Lowered before the delay, so the popup is told how many choices remain after this one: with
    // 2 owed it receives 1.
    levelTrainIncreased -= 1;
    // The call runs later, when the manager may be gone; the Ref lets it find out, where a
    // captured `this` could dangle.
    platform::Ref<GameManager> self(this);
    scene()
        .tweens()
        .DelayedCall(delayTimeShowPopup,
                     [self] {
                         GameManager* manager = self.Get();
                         if (!manager) return;
                         if (SelectAbilityPopup* popup =
                                 UiManager::Instance().selectAbilityPopup.Get()) {
                             popup->Show(false, manager->levelTrainIncreased, 0);
                         }
                     })
        .SetTarget(this);
}

// Coin and egg sums go through SaturatingAdd because overflow of a plain int sum is undefined
// behaviour.
void GameManager::InCreaseCoin(int coin) { SetCurrentCoin(SaturatingAdd(currentCoin, coin)); }

// Saves the new total but leaves the HUD on its old number until the next SetCurrentCoin.
void GameManager::IncreaseCoinWithoutDisplay(int coin) {
    currentCoin = SaturatingAdd(currentCoin, coin);
    GamePrefs::SetInt(SaveKeyName::CurrentCoin, currentCoin);
}

void GameManager::InCreaseEgg(int eggs) { SetCurrentEgg(SaturatingAdd(currentEgg, eggs)); }

void GameManager::IncreaseEggWithoutDisplay(int eggs) {
    currentEgg = SaturatingAdd(currentEgg, eggs);
    GamePrefs::SetInt(SaveKeyName::CurrentEgg, currentEgg);
}

void GameManager::InCreaseCoinInLevelEffectInLevel(Vector3 pos, int coin) {
    if (FloatingTextPooling* texts = FloatingTextPooling::Instance()) texts->Show(pos, coin);
    // Adds only to the count for this level; currentCoin and the saved total do not change here.
    coinLostInLevel = SaturatingAdd(coinLostInLevel, coin);
}

void GameManager::SpawnEgg(Vector3 pos) {
    Egg* dropped = egg.Get();
    // A template is needed only when there is no egg object yet.
    if (!dropped && !eggTemplate) {
        Log::Error("GameManager: no egg template is set; the boss drops no egg");
        return;
    }
    isHasEgg = true;
    // A second drop in the same level still pays one egg.
    eggLostCount = 1;

    if (!dropped) {
        // Reached when StartGame has left no egg to reuse; the new one is kept for later drops.
        dropped = &scene().Instantiate(eggTemplate, &transform());
        dropped->transform().SetEulerAngles(Vector3());
        egg = dropped;
    }
    // Before the gate the ground stands still, so the egg stays where it lands.
    dropped->Drop(pos, !LevelManager::Instance().isTrainMovedToBeforeGate);
}

void GameManager::PauseGame() {
    time().SetTimeScale(0);
    if (Pause* screen = UiManager::Instance().pausePopup.Get()) screen->Show();
}

void GameManager::ContinueGame() { time().SetTimeScale(1); }

void GameManager::PauseAll() {
    IsPauseGame = true;
    TrainController::Instance().PauseMove();
    ParallaxManager::Instance().StopMove();
    auto& tweens = scene().tweens();
    // The tweens are paused by id, so other tweens of the scene keep running.
    for (const char* id : kRideTweens) tweens.Pause(id);
}

void GameManager::ContinueAll() {
    // Cleared even when the ride stays stopped before a gate, so IsPauseGame being false does not
    // mean the train is moving.
    IsPauseGame = false;
    // Before a gate the ride stays stopped; the gate passage restarts it.
    if (LevelManager::Instance().isTrainMovedToBeforeGate) return;
    TrainController::Instance().ContinueMove();
    ParallaxManager::Instance().StartMove();
    auto& tweens = scene().tweens();
    for (const char* id : kRideTweens) tweens.Play(id);
}

void GameManager::ResetAllInGamePlaying() {
    if (ExpsPooling* seeds = ObjectPooling::Instance().expsPooling.Get()) seeds->ResetExpSpawned();
}

void GameManager::RevivalSuccess() {
    // ResetState clears this flag again, so it lasts until the next reset.
    isReviveShown = true;
    if (CountdownPause* countdown = UiManager::Instance().countdownPause.Get()) countdown->Show();
    TrainController::Instance().Revival();
    // Goes through ContinueAll and its gate test, so a revival before a gate does not set the
    // train moving by this call.
    ContinueAll();
    LevelManager::Instance().Revival();
    if (TrainMovement* movement = TrainController::Instance().movement.Get()) movement->Revival();
}

}  // namespace rg
