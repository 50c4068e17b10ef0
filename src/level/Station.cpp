/*
 * Runs the building's animations as chains of callbacks: a gate call starts a clip, and the clip's
 * completion calls the caller's action. The upgrade table is the longer chain, from
 * ShowUpgradeTable through OnTableLanded, LiftTableAfterSparkle and OnTableLifted to
 * NextCheckpointAfter, each step starting the next after a finished animation or a timed wait. An
 * unset gate, table or effect does not break a chain, which moves on to its next step; an unset
 * gift screen ends it.
 */
#include "level/Station.h"

#include "audio/SoundManager.h"
#include "level/StationBuildingRenderer.h"
#include "level/StationGateSplitter.h"
#include "progression/AbilitesSystem.h"
#include "progression/AbilityGiftEndCheckpoint.h"
#include "ui/UiManager.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"

#include <utility>

namespace rg {

using platform::Log;

using platform::Ref;
using platform::SkeletonAnimation;
using platform::TrackEntry;
using platform::Vector3;

namespace {

void PlaySound(SingleSoundFx fx) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySingleSoundFx(fx, false);
}

void SetSplitter(SkeletonAnimation& gate, bool on) {
    if (auto* splitter = gate.GetComponent<StationGateSplitter>()) splitter->SetEnabled(on);
}

// Runs `then` once `entry` completes; at once when the animation was unknown and never plays
// (the animation state has logged it), so a data mistake cannot stall the level.
// `then` is kept as it is (no wrapper around it), so a small one stays inside the listener.
template <typename Then>
void WhenComplete(const platform::AnimationState::Entry& entry, Then then) {
    if (!entry || !entry->Animation()) {
        then();
        return;
    }
    entry->Complete += [then = std::move(then)](TrackEntry&) { then(); };
}

// Moves the gate along x, keeps its local y and puts its local z back to 0.
void PlaceGate(SkeletonAnimation* gate, float x) {
    if (!gate) return;
    platform::Transform& t = gate->transform();
    const Vector3 local = t.LocalPosition();
    t.SetLocalPosition({x, local.y, 0});
}

}  // namespace

void Station::SetupStationOrCheckpoint(Vector3 spawnPos, bool isCheckpoint) {
    CloseRightGate();
    CloseLeftGate(nullptr);

    // One distance drives the wall's half width, both gates and the building's shift. With 4.35
    // and spawnPos.x 6, the gates get local x -4.35 and 4.35 and the building goes to x 10.35,
    // which puts the left gate at 6 as long as no scale or rotation applies.
    const float gateX = isCheckpoint ? checkpointGateX : stationGateX;
    if (StationBuildingRenderer* render = stationRender.Get()) {
        render->sprite = isCheckpoint ? checkpointSpr : stationSpr;
        render->halfWidth = gateX;
    } else {
        Log::Errorf("Station '{}': stationRender is not set; the building keeps its picture", gameObject().Name());
    }
    PlaceGate(leftGate.Get(), -gateX);
    PlaceGate(rightGate.Get(), gateX);
    offset = gateX;

    // The left gate lands on spawnPos.
    transform().SetPosition({spawnPos.x + offset, spawnPos.y, spawnPos.z});
}

void Station::OpenRightGate(GateDone completeAction) {
    OpenGate(rightGate.Get(), "rightGate", std::move(completeAction));
}

void Station::CloseRightGate() { CloseGate(rightGate.Get(), "rightGate", nullptr); }

void Station::OpenLeftGate(GateDone completeAction) {
    OpenGate(leftGate.Get(), "leftGate", std::move(completeAction));
}

void Station::CloseLeftGate(GateDone completeAction) {
    CloseGate(leftGate.Get(), "leftGate", std::move(completeAction));
}

void Station::OpenGate(SkeletonAnimation* gate, const char* field, GateDone done) {
    // Sounds before the null check, so an unset gate is still heard; CloseGate plays no sound.
    PlaySound(SingleSoundFx::GateOpen);
    if (!gate) {
        Log::Errorf("Station '{}': {} is not set; going on as if it had opened", gameObject().Name(), field);
        if (done) done();
        return;
    }
    // A plain pointer is safe here: the listener lives on the gate's own track entry, which only
    // the gate's animation state raises, and it leaves room to keep `done` inline.
    WhenComplete(gate->state().SetAnimation(0, kGateOpen, false), [gate, done = std::move(done)] {
        // The split starts once the gate is fully open, and ahead of `done`, which may let the
        // train roll in.
        SetSplitter(*gate, true);
        if (done) done();
    });
}

void Station::CloseGate(SkeletonAnimation* gate, const char* field, GateDone done) {
    if (!gate) {
        Log::Errorf("Station '{}': {} is not set; going on as if it had closed", gameObject().Name(), field);
        if (done) done();
        return;
    }
    // Mirrors OpenGate: the split ends before the closing clip starts, not after it, so the
    // listener below has just `done` to run.
    SetSplitter(*gate, false);
    WhenComplete(gate->state().SetAnimation(0, kGateClose, false), [done = std::move(done)] {
        if (done) done();
    });
}

void Station::ShowUpgradeTable() {
    SkeletonAnimation* table = upgradeSkeleton.Get();
    if (!table) {
        Log::Errorf("Station '{}': upgradeSkeleton is not set; applying the gifts without the table",
                    gameObject().Name());
        OnTableLanded();
        return;
    }
    table->gameObject().SetActive(true);
    PlaySound(SingleSoundFx::WoodDrop);
    // The listener sits on the table's animation, not on this station, so it holds a Ref and looks
    // the station up again when it fires.
    Ref<Station> self(this);
    WhenComplete(table->state().SetAnimation(0, kTableStart, false), [self] {
        if (Station* station = self.Get()) station->OnTableLanded();
    });
}

void Station::OnTableLanded() {
    platform::ParticleEffect* fx = upgradeFx.Get();
    if (fx) fx->gameObject().SetActive(true);
    PlaySound(SingleSoundFx::UpgradeTrain);
    if (fx) fx->Play();
    // The gifts are applied as the sparkle starts, not when it ends. Without an effect the wait
    // below is 0 seconds and the chain still runs.
    AbilitesSystem::Instance().UpdateChooseAbilityGift();
    StartRoutine(LiftTableAfterSparkle(fx ? fx->main.duration : 0.0f));
}

platform::Routine Station::LiftTableAfterSparkle(float seconds) {
    co_await platform::Wait(seconds);
    // Fetched again after the wait, since a pointer read before it could be out of date by now.
    if (platform::ParticleEffect* fx = upgradeFx.Get()) {
        fx->gameObject().SetActive(false);
        fx->Stop();
    }
    PlaySound(SingleSoundFx::WoodUp);
    SkeletonAnimation* table = upgradeSkeleton.Get();
    if (!table) {
        OnTableLifted();
        co_return;
    }
    Ref<Station> self(this);
    WhenComplete(table->state().SetAnimation(0, kTableClose, false), [self] {
        if (Station* station = self.Get()) station->OnTableLifted();
    });
}

void Station::OnTableLifted() {
    // Undoes the SetActive in ShowUpgradeTable, which switches the table on again for its next
    // drop.
    if (SkeletonAnimation* table = upgradeSkeleton.Get()) table->gameObject().SetActive(false);
    StartRoutine(NextCheckpointAfter(kNextCheckpointDelay));
}

platform::Routine Station::NextCheckpointAfter(float seconds) {
    co_await platform::Wait(seconds);
    AbilityGiftEndCheckpoint* gifts = UiManager::Instance().abilityGiftEndCheckpoint.Get();
    if (!gifts) {
        Log::Errorf("Station '{}': UiManager.abilityGiftEndCheckpoint is not set; the next checkpoint cannot start",
                    gameObject().Name());
        // The chain stops here, as there is no object to start the next checkpoint on.
        co_return;
    }
    gifts->NextCheckpoint();
}

}  // namespace rg
