#pragma once
// The game state that outlives a single enemy or wave: coins and eggs and their saved values, the
// train and gun chosen for play, the train's experience and level inside the current level, the
// level-ups still waiting for an ability choice, the egg a boss drops and the level's one revival.
// It also offers the two pauses: the time scale (pause screen, app in the background) and the
// ride pause IsPauseGame (train, background and ride timers) while a choice or the lose sequence
// is on screen.
//
// The train level stops at the last threshold of the experience table: experience past it
// raises no level and the bar stays full.

#include "core/GunData.h"
#include "core/Singleton.h"
#include "core/TrainData.h"
#include "core/TrainExpData.h"
#include "progression/Egg.h"

#include "platform/Math.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"

namespace rg {

class ExpProcessUI;

class GameManager : public Singleton<GameManager> {
public:
    // Designer data.
    TrainExpData trainExpData;
    TrainData trainData;
    GunData gunData;
    platform::Prefab<Egg> eggTemplate;

    int currentTrainIndex = 0;
    int currentGunIndex = 0;
    float totalExp = 0;
    int currentTrainLevel = 1;
    int currentCoin = 0;
    int currentEgg = 0;
    // The ride is paused (from PauseAll to ContinueAll or the next StartGame).
    inline static bool IsPauseGame = false;
    // Level-ups of the current wave whose ability choice has not been shown yet.
    int levelTrainIncreased = 0;
    // Coins picked up in the current level, paid out when it ends.
    int coinLostInLevel = 0;
    // The time scale was exactly 1 when the app went to the background.
    bool isChangeTimeScale = false;
    platform::Ref<Egg> egg;
    bool isHasEgg = false;
    int eggLostCount = 0;
    bool isReviveShown = false;

    float TotalExp() const { return totalExp; }
    void SetTotalExp(float value) { totalExp = value; }
    int CurrentTrainLevel() const { return currentTrainLevel; }
    void SetCurrentTrainLevel(int value) { currentTrainLevel = value; }
    int CurrentCoin() const { return currentCoin; }
    // Saves the coins and shows them on the in-level counter.
    void SetCurrentCoin(int value);
    int CurrentEgg() const { return currentEgg; }
    void SetCurrentEgg(int value);

    void StartGame();
    void ResetState();
    void InitGunInfo();
    void IncreaseExp(float exp);
    void ShowSelectAbility(float delayTimeShowPopup);
    void InCreaseCoin(int coin);
    void IncreaseCoinWithoutDisplay(int coin);
    void InCreaseEgg(int eggs);
    void IncreaseEggWithoutDisplay(int eggs);
    void InCreaseCoinInLevelEffectInLevel(platform::Vector3 pos, int coin);
    void SpawnEgg(platform::Vector3 pos);
    void PauseGame();
    void ContinueGame();
    void PauseAll();
    void ContinueAll();
    void ResetAllInGamePlaying();
    void RevivalSuccess();

    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    // The highest train level the experience table allows.
    int LastTrainLevel() const;
    int Threshold(int level) const;
    // Experience from `level` to the next; at the last level, the last step of the table, so
    // the bar reads full.
    int SpanAbove(int level) const;
    ExpProcessUI* ExpBar() const;
    void InitTrainInfo();
};

}  // namespace rg
