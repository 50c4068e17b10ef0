/*
 * Moves one reusable egg through two phases: lying on the ground after Drop, and being collected
 * after MoveToFrameUi. A collection is a chain of two sequences, to the world origin and then from
 * DelayAndMoveToUI into the train, ending in ArriveInTrain, which runs the caller's completion.
 * The collecting_ flag and pending_ span both sequences, so an interruption must settle them:
 * FinishCollectionNow completes the collection early, CancelCollection drops it. Both entry points
 * stop the earlier motion before starting their own.
 */
#include "progression/Egg.h"

#include "audio/SoundManager.h"
#include "core/Common.h"
#include "core/GameManager.h"
#include "core/TweenID.h"
#include "train/TrainController.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

#include <utility>

namespace rg {

using platform::Ease;
using platform::Log;
using platform::Vector3;
namespace tweens = platform::tweens;

namespace {

void PlaySound(SingleSoundFx fx) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySingleSoundFx(fx, false);
}

}  // namespace

// Kept because a collection leaves the egg at scale 0.5; Drop restores this value, or a reused egg
// would lie there shrunken.
void Egg::Awake() { groundScale_ = transform().LocalScale(); }

void Egg::Drop(Vector3 pos, bool drift) {
    // Must come before the egg is placed and shown: finishing an old collection hides the egg and
    // runs its completion.
    FinishCollectionNow();
    StopDropMotion();
    SetFlare(false);
    gameObject().SetActive(true);
    platform::Transform& body = transform();
    body.SetPosition(pos);
    body.SetLocalScale(groundScale_);

    auto& manager = scene().tweens();
    // A boss killed at x = 5 drops its egg at x = 4, at a height between -4.2 and -2.7 whatever
    // the boss's own height.
    const Vector3 landing(pos.x - 1, platform::Random::Range(kGroundMinY, kGroundMaxY), 0);
    hop_ = tweens::DOJump(manager, body, landing, kHopPower, 1, kHopSeconds).SetEase(Ease::OutSine);
    if (!drift) return;

    platform::Ref<Egg> self(this);
    // Speed-based, so BaseSpeedMove is units per second and the time follows from the distance:
    // from x = 5 to -15 the egg covers 20 units.
    drift_ = tweens::DOMoveX(manager, body, kDriftEndX, Common::BaseSpeedMove)
                 .SetSpeedBased()
                 .SetEase(Ease::Linear)
                 .SetId(TweenID::ExpMoveBackX)
                 .OnComplete([self] {
                     // Off screen: hidden, but still collected at the wave's end.
                     if (Egg* egg = self.Get()) egg->gameObject().SetActive(false);
                 });
    // Dropped while the ride is paused: it drifts when the ride goes on.
    if (GameManager::IsPauseGame) drift_.Pause();
}

void Egg::MoveToFrameUi(platform::InlineFunction<void()> completeAction) {
    // An earlier collection gets its completion run before pending_ is overwritten below;
    // otherwise its caller would wait forever.
    FinishCollectionNow();
    // A drift left running would pull against the flight and, on reaching its end, hide the egg
    // while it is being collected.
    StopDropMotion();
    pending_ = std::move(completeAction);
    collecting_ = true;

    gameObject().SetActive(true);
    platform::Transform& body = transform();
    auto& manager = scene().tweens();
    platform::Ref<Egg> self(this);
    toOrigin_ = manager.NewSequence();
    // The egg waits 0.5 s and flies for 1 s; with the default 0.8 s flare and 0.6 s second flight,
    // the completion comes about 2.9 s after the call.
    toOrigin_.AppendInterval(kShowDelay)
        .Append(tweens::DOMove(manager, body, Vector3(0, 0, 0), kToOriginSeconds).SetEase(Ease::OutSine))
        .Join(tweens::DOScale(manager, body, Vector3(1, 1, 0), kToOriginSeconds).SetEase(Ease::OutBack))
        .AppendCallback([self] {
            Egg* egg = self.Get();
            if (!egg) return;
            PlaySound(SingleSoundFx::CollectEggSuccess);
            egg->SetFlare(true);
            egg->DelayAndMoveToUI();
        })
        .SetId(TweenID::IncreaseEgg)
        .SetTarget(this);
}

void Egg::DelayAndMoveToUI() {
    platform::Transform& body = transform();
    auto& manager = scene().tweens();
    platform::Ref<Egg> self(this);
    toTrain_ = manager.NewSequence();
    toTrain_.AppendInterval(delayMoveToUi)
        .AppendCallback([self] {
            if (Egg* egg = self.Get()) egg->SetFlare(false);
        })
        .Append(tweens::DOMove(manager, body, TrainPoint(), speedMove).SetEase(Ease::OutSine))
        .Join(tweens::DOScale(manager, body, Vector3(0.5f, 0.5f, 0), speedMove))
        .AppendCallback([self] {
            if (Egg* egg = self.Get()) egg->ArriveInTrain();
        })
        .SetId(TweenID::IncreaseEgg)
        .SetTarget(this);
}

void Egg::ArriveInTrain() {
    PlaySound(SingleSoundFx::ExpSeedMoveToTrain);
    gameObject().SetActive(false);
    // Cleared, and pending_ emptied, before the completion runs, so the completion may itself
    // start a new drop or collection without being taken for the old one.
    collecting_ = false;
    auto done = std::exchange(pending_, nullptr);
    if (done) done();
}

void Egg::StopDropMotion() {
    hop_.Kill();
    drift_.Kill();
}

void Egg::FinishCollectionNow() {
    if (!collecting_) return;
    // The flights stop first, so their callbacks cannot bring the egg into the train a second
    // time.
    StopFlights();
    ArriveInTrain();
}

void Egg::CancelCollection() {
    if (!collecting_) return;
    StopFlights();
    collecting_ = false;
    pending_ = nullptr;
    gameObject().SetActive(false);
}

// Either sequence may be the one running, so both are killed. The flare is switched off by hand
// because the callback that would do it dies with the second sequence.
void Egg::StopFlights() {
    toOrigin_.Kill();
    toTrain_.Kill();
    SetFlare(false);
}

void Egg::SetFlare(bool on) {
    platform::ParticleEffect* flare = flareFx.Get();
    if (!flare) return;
    if (on) {
        // The object is switched on before Play, since its particles cannot run on an inactive
        // object.
        flare->gameObject().SetActive(true);
        flare->Play();
    } else {
        flare->gameObject().SetActive(false);
        flare->Stop();
    }
}

Vector3 Egg::TrainPoint() const {
    TrainController& train = TrainController::Instance();
    if (platform::Transform* point = train.attackPoint.Get()) return point->Position();
    Log::Errorf("Egg '{}': TrainController.attackPoint is not set; the egg flies to the train's centre",
                gameObject().Name());
    return train.transform().Position();
}

}  // namespace rg
