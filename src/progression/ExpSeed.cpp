/*
 * Moves one seed through its life with tweens: a short wait, a bouncing fall with an optional
 * leftward drift, then either a miss recorded with the pool or a flight to the train that credits
 * experience. The tweens carry ids so that the pool can stop falls and drifts before it sends
 * seeds off. Callbacks hold a Ref and check it, since the seed may be gone by the time they run.
 * The run counter and the flying flag decide whether a delayed fall may still start.
 */
#include "progression/ExpSeed.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/TweenID.h"
#include "pools/ObjectPooling.h"
#include "view/ParallaxManager.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/tween/TransformTweens.h"

#include <utility>

namespace rg {

using platform::Log;
using platform::Ref;
using platform::Vector3;

void ExpSeed::MoveBack() {
    flying_ = false;
    DisableTrail();
    const std::uint32_t run = ++fallRun_;
    Ref<ExpSeed> self(this);
    // The pool has just placed and turned the seed; the fall starts a moment later.
    scene()
        .tweens()
        .NewSequence()
        .AppendInterval(kFallDelay)
        .AppendCallback([self, run] {
            if (ExpSeed* seed = self.Get()) seed->StartFall(run);
        })
        .SetTarget(&gameObject());
}

void ExpSeed::StartFall(std::uint32_t fallRun) {
    // Pulled, reused or switched off during the delay: this fall is no longer wanted.
    if (fallRun != fallRun_ || flying_ || !gameObject().activeInHierarchy()) return;

    platform::Transform& body = transform();
    auto& tweens = scene().tweens();
    const float y = body.Position().y;
    // A seed at y = 1 lands somewhere from -4.2 to -2.7. One at -3 only sinks to -3.2, because a
    // random height from that band could lie above it and lift the seed.
    const float ground = y > kLowSeedY ? platform::Random::Range(kGroundMinY, kGroundMaxY) : y - kLowSeedDrop;
    platform::tweens::DOMoveY(tweens, body, ground, speedFall)
        .SetSpeedBased()
        .SetEase(platform::Ease::OutBounce)
        .SetId(TweenID::ExpMoveBackY);

    // With the scenery still, the seed stays where it lands until the pull.
    if (!(ParallaxManager::Instance().currentSpeedMove > 0)) return;
    Ref<ExpSeed> self(this);
    platform::tweens::DOMoveX(tweens, body, kMissedX, speedMove)
        .SetSpeedBased()
        .SetEase(platform::Ease::Linear)
        .SetId(TweenID::ExpMoveBackX)
        .OnComplete([self] {
            if (ExpSeed* seed = self.Get()) seed->Missed();
        });
}

void ExpSeed::Missed() {
    gameObject().SetActive(false);
    if (ExpsPooling* pool = ObjectPooling::Instance().expsPooling.Get()) {
        // Only the type is kept; the pool shows a seed of that type again at the next pull.
        pool->AddToExpSpawned(expSeedType);
    } else {
        Log::Errorf("{}: ObjectPooling.expsPooling is not set; a missed {} seed is lost", gameObject().Name(),
                    ExpSeedTypeName(expSeedType));
    }
}

void ExpSeed::DisableTrail() {
    if (platform::TrailRenderer* streak = trail.Get()) streak->SetEnabled(false);
}

void ExpSeed::EnableTrail() {
    platform::TrailRenderer* streak = trail.Get();
    if (!streak) return;
    // Drops the points of an earlier flight, which would otherwise be joined to the new position.
    streak->Clear();
    streak->emitting = true;
    streak->SetEnabled(true);
}

void ExpSeed::MoveToTrainToUpLevel(Vector3 target, float moveDur, platform::InlineFunction<void()> moveCompleteAction) {
    Log::Infof("Expt Seed move {}", ExpSeedTypeName(expSeedType));
    // Keeps a fall still in its delay from starting mid-flight, as the run number does not change
    // here.
    flying_ = true;
    arrived_ = std::move(moveCompleteAction);
    EnableTrail();
    Ref<ExpSeed> self(this);
    platform::tweens::DOMove(scene().tweens(), transform(), target, moveDur)
        .SetEase(platform::Ease::Linear)
        .SetId(TweenID::ExpMoveToTrain)
        .OnComplete([self] {
            ExpSeed* seed = self.Get();
            if (!seed) return;
            seed->flying_ = false;
            seed->gameObject().SetActive(false);
            if (SoundManager* sound = SoundManager::Instance()) sound->PlaySingleSoundFx(SingleSoundFx::ExpSeedMoveToTrain);
            Log::Infof("Increase exp {}", seed->exp);
            // Taken out first: the level-up below may send the seed off again.
            const platform::InlineFunction<void()> done = std::move(seed->arrived_);
            // Credited before the callback, because the last seed's callback ends the pull and
            // goes on to the ability choice or the next wave.
            GameManager::Instance().IncreaseExp(seed->exp);
            if (done) done();
        });
}

}  // namespace rg
