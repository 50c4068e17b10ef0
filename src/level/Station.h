#pragma once
// The station or checkpoint building that slides in along x toward the stopped train. It holds
// the two gates (left: the way in, right: the way out), each with its open and close animation
// and a draw-order splitter that lets the train pass between the gate's back and front while the
// gate stands open, and the upgrade table that drops in front of the train at a checkpoint to
// apply the gifts taken. The level flow moves the building; this class sets it up and animates it.
//
//   station.SetupStationOrCheckpoint(stationPoint.startPoint->Position(), true);
//   station.OpenLeftGate([&] { /* the train may roll in */ });

#include "level/StationSprite.h"

#include "platform/Component.h"
#include "platform/InlineFunction.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/anim/SkeletonAnimation.h"

#include <functional>

namespace rg {

class StationBuildingRenderer;

class Station : public platform::Component {
public:
    // Animations of the gates' skeleton (one-shot, track 0).
    static constexpr const char* kGateOpen = "Open_Start";
    static constexpr const char* kGateClose = "Close_Start";
    // Animations of the upgrade table's skeleton.
    static constexpr const char* kTableStart = "Start";
    static constexpr const char* kTableClose = "Close";
    // Between the table's leaving and the next checkpoint.
    static constexpr float kNextCheckpointDelay = 0.5f;

    // Designer data.
    platform::Ref<StationBuildingRenderer> stationRender;
    StationSprite checkpointSpr = StationSprite::Checkpoint();
    StationSprite stationSpr = StationSprite::Station();
    // Each gate's object also carries a StationGateSplitter.
    platform::Ref<platform::SkeletonAnimation> leftGate;
    platform::Ref<platform::SkeletonAnimation> rightGate;
    // Distance of each gate from the building's centre.
    float checkpointGateX = 4.35f;
    float stationGateX = 4.6f;
    platform::Ref<platform::SkeletonAnimation> upgradeSkeleton;
    platform::Ref<platform::ParticleEffect> upgradeFx;

    // The gate distance chosen by the last set-up.
    float offset = 0;

    // Closes both gates, picks the picture and the gate distance, and places the building so
    // that its left gate stands at `spawnPos`.
    void SetupStationOrCheckpoint(platform::Vector3 spawnPos, bool isCheckpoint);

    // `completeAction` runs once the gate's animation has completed; it may be empty. Kept inline
    // (a Ref and a little more), so a checkpoint's gates make no heap block.
    using GateDone = platform::InlineFunction<void(), 32>;
    void OpenRightGate(GateDone completeAction);
    void CloseRightGate();
    void OpenLeftGate(GateDone completeAction);
    void CloseLeftGate(GateDone completeAction);

    // Drops the table, applies the gifts taken when it has landed, lifts it again after the
    // sparkle and then sets off to the next checkpoint.
    void ShowUpgradeTable();

private:
    void OpenGate(platform::SkeletonAnimation* gate, const char* field, GateDone done);
    void CloseGate(platform::SkeletonAnimation* gate, const char* field, GateDone done);
    void OnTableLanded();
    platform::Routine LiftTableAfterSparkle(float seconds);
    void OnTableLifted();
    platform::Routine NextCheckpointAfter(float seconds);
};

}  // namespace rg
