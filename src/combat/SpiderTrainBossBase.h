#pragma once
// What the two spider trains share: the waiting spot behind the train, the two strikes (a dash
// for strike 1; a gathering run and a leap for strike 2), the delays by the train's health band
// and the bite on the train when the skeleton raises "Attack". The choice of the next strike is
// each boss's own.

#include "combat/BaseBoss.h"
#include "train/TrainController.h"

#include "platform/Ref.h"

#include <string>

namespace rg {

class SpiderTrainBossBase : public BaseBoss {
public:
    static constexpr float kSpotJitter = 0.3f;
    static constexpr float kLeapPower = 2.0f;
    static constexpr float kLeapSeconds = 0.3f;
    static constexpr float kHealthyPercent = 0.8f;
    static constexpr float kHalfPercent = 0.5f;

    // Designer data.
    std::string attack1Anim = "attack1";
    std::string attack2Anim = "attack2";
    float startX = 0;
    float positionAttack1X = 0;
    float positionPrepareAttack2X = 0;
    float positionAttack2X = 0;
    float delayTimeStartAttack = 0;
    float delayTimeAttack80 = 0;
    float delayTimeAttack5080 = 0;
    float delayTimeAttack50 = 0;

    // Run time.
    platform::Ref<TrainController> train;
    bool isFirstAttacked = false;
    int waveAttack = 0;

    void ApplyTemplate(const BossTemplate& bossTemplate) override;

    // What a boss does on reaching its waiting spot: a plain function, so the move's tween keeps
    // it inline.
    using Arrival = void (*)(SpiderTrainBossBase& boss);
    // Runs to the waiting spot (with a little jitter), then `onArrive` while the boss lives.
    virtual void MoveToStartPosition(Arrival onArrive);
    virtual void CheckToAttack() = 0;
    // Waits `delay` seconds, then dashes in and strikes.
    virtual void Attack1(float delay);
    // Waits `delay` seconds, then gathers and leaps in to strike.
    virtual void Attack2(float delay);

protected:
    void StartStep() override;
    // True where the small boss stops planning: once it is dead.
    virtual bool StopsPlanning() const { return false; }
    // The train's health fraction; 0 without a train.
    float TrainPercent() const;
    bool TrainBroken() const;
    // Strike 2 when `waveAttack` is odd, strike 1 when even; then counts the wave.
    void AlternateStrike(float delay);
    // The start every plan shares: false (standing idle) when the boss cannot move, else drops
    // what was under way, restarts the move and takes the train.
    bool RestartPlan();
    // The choice above half the train's health, the same for both bosses; false below half.
    bool StrikeAboveHalf(float percent);

private:
    // Waits `delay` seconds, then (unless planning has stopped) walks and runs `approach`.
    void AfterDelay(float delay, void (*approach)(SpiderTrainBossBase& boss));
    // Plays strike `anim` once, walks on after it, and returns to the spot when it ends.
    void Strike(const std::string& anim);
    void OnAnimationEvent(const platform::AnimationEvent& e);
    // When `strike` ends (at once without a skeleton), back to the spot, then the next choice.
    void ReturnAfter(const platform::AnimationState::Entry& strike);
};

}  // namespace rg
