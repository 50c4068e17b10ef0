/*
 * Drives the train's movement component through a built train and checks the animation, position,
 * smoke force and parallax state it leaves behind. Each test builds the scene first, since the
 * movement pointer is set there, then calls a movement method and steps scene time to let its
 * glide or delay run. The animation name carries state here: a suffix of 1 is the healthy look and
 * 2 the damaged one, and the next switch is chosen from the name now playing.
 */
#include "train/TrainMovement.h"
#include "view/ParallaxManager.h"

#include "train/TrainTestSupport.h"

#include <string>
#include <vector>

namespace rg {
namespace {

using platform::testing::StepSeconds;
using testing::TrainTest;

using TrainMovementTest = TrainTest;

TEST_F(TrainMovementTest, SwitchingKeepsTheHealthyLookOnlyFromTheExactHealthyAnimation) {
    enum class Op { Idle, Move, Restore1, Restore2 };
    struct Case {
        const char* from;
        Op op;
        const char* to;
    };
    // Healthy idle comes only from Move1 and healthy move only from Idle1. Repeating a switch
    // therefore turns the look damaged: Idle1 told to idle gives Idle2. The two restores keep an
    // idle train idle and send the others, such as HitHalf or Die, to a move.
    const std::vector<Case> cases = {
        {"Move1", Op::Idle, "Idle1"},     {"Move2", Op::Idle, "Idle2"},
        {"HitNormal", Op::Idle, "Idle2"}, {"Idle1", Op::Idle, "Idle2"},
        {"Idle1", Op::Move, "Move1"},     {"Idle2", Op::Move, "Move2"},
        {"Move1", Op::Move, "Move2"},     {"HitNormal", Op::Move, "Move2"},
        {"Idle2", Op::Restore1, "Idle1"}, {"Move2", Op::Restore1, "Move1"},
        {"HitHalf", Op::Restore1, "Move1"}, {"Idle1", Op::Restore2, "Idle2"},
        {"Move1", Op::Restore2, "Move2"}, {"Die", Op::Restore2, "Move2"},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        movement->SetAnim(c.from, true);
        switch (c.op) {
            case Op::Idle: movement->SetAnimIdleByState(); break;
            case Op::Move: movement->SetAnimMoveByState(); break;
            case Op::Restore1: movement->RestoreHpState1(); break;
            case Op::Restore2: movement->RestoreHpState2(); break;
        }
        EXPECT_EQ(Anim(), c.to);
        EXPECT_TRUE(movement->Skeleton()->state().GetCurrent(0)->Loop());
    }
}

TEST_F(TrainMovementTest, RevivalIdlesBeforeAGateAndRidesElsewhere) {
    Build();
    for (bool beforeGate : {true, false}) {
        // Die says nothing of standing or riding, so the gate flag alone has to pick between the
        // two healthy looks.
        LevelManager::Instance().isTrainMovedToBeforeGate = beforeGate;
        movement->SetAnim("Die", false);
        movement->Revival();
        EXPECT_EQ(Anim(), beforeGate ? "Idle1" : "Move1");
    }
    LevelManager::Instance().isTrainMovedToBeforeGate = false;
}

TEST_F(TrainMovementTest, StartMoveRidesOffAndBlowsTheSmokeBack) {
    Build();
    ASSERT_NEAR(X(), 0.0f, 1e-6f);
    const float ridingX = movement->RidingX();
    // A riding x of zero would make the ride last no time and let the position checks pass without
    // any movement.
    ASSERT_NE(ridingX, 0.0f);
    movement->StartMove();
    EXPECT_EQ(Anim(), "Move1");
    // 4 units per second, with the default ease out: three quarters of the way at half time.
    StepSeconds(scene, std::abs(ridingX) / 4 * 0.5);
    EXPECT_NEAR(X(), ridingX * 0.75f, 0.05f);
    StepSeconds(scene, std::abs(ridingX) / 4 * 0.5 + 0.05);
    EXPECT_NEAR(X(), ridingX, 1e-4f);
    // The force grows at 4 per second to its riding value.
    const auto& force = movement->smokeTrainFx->forceOverLifetime;
    const float seconds = std::abs(movement->forceSmokeFx.x) / 4;
    // The riding force is negative, so a greater value means the smoke is still being blown back
    // after the train has arrived.
    EXPECT_GT(force.xMultiplier, movement->forceSmokeFx.x);
    StepSeconds(scene, seconds);
    EXPECT_FLOAT_EQ(force.xMultiplier, movement->forceSmokeFx.x);
    EXPECT_FLOAT_EQ(force.yMultiplier, movement->forceSmokeFx.y);
}

TEST_F(TrainMovementTest, StopMoveAtTheStationsXIdlesLaterAndKeepsTheSmokeBlown) {
    Build();
    ParallaxManager& parallax = ParallaxManager::Instance();
    parallax.isCanParallax = true;
    parallax.currentSpeedMove = 3;
    movement->StartSmokeFly();
    // The train still stands at x 0, so there is no glide: it keeps the ride animation for the 2 s
    // delay, seen at 1.9 s, and idles by 2.1 s.
    movement->StopMove(2);
    EXPECT_EQ(Anim(), "Move1");
    StepSeconds(scene, 1.9);
    EXPECT_EQ(Anim(), "Move1");
    EXPECT_TRUE(parallax.isCanParallax);
    StepSeconds(scene, 0.2);
    EXPECT_EQ(Anim(), "Idle1");
    EXPECT_FALSE(parallax.isCanParallax);
    EXPECT_EQ(parallax.currentSpeedMove, 0.0f);
    EXPECT_FLOAT_EQ(movement->smokeTrainFx->forceOverLifetime.xMultiplier, movement->forceSmokeFx.x);
    // This message is logged when a glide ends, so its absence shows that the stop took the path
    // without one.
    EXPECT_FALSE(log->Contains("Set anim idle"));
}

TEST_F(TrainMovementTest, StopMoveFromTheRidingXGlidesToZeroThenIdlesWithStraightSmoke) {
    Build();
    Ride();
    const float ridingX = X();
    // As at a gate: the train stood idle before it, then the passage blows the smoke back.
    train->SetIdleAnimStopBeforeGate();
    // Idling before the gate cleared the smoke force. It has to be blown back again for the zero
    // at the end to prove that the glide's end straightens it.
    movement->StartSmokeFly();
    ParallaxManager& parallax = ParallaxManager::Instance();
    parallax.isCanParallax = true;
    parallax.currentSpeedMove = 3;
    movement->StopMove(2);
    EXPECT_EQ(Anim(), "Move1");
    StepSeconds(scene, 1);
    EXPECT_NEAR(X(), ridingX * 0.5f, 0.02f);  // linear
    EXPECT_NE(movement->smokeTrainFx->forceOverLifetime.xMultiplier, 0.0f);
    StepSeconds(scene, 1.05);
    EXPECT_NEAR(X(), 0.0f, 1e-5f);
    EXPECT_EQ(Anim(), "Idle1");
    EXPECT_FALSE(parallax.isCanParallax);
    EXPECT_EQ(log->Count("Set anim idle"), 1);
    EXPECT_EQ(movement->smokeTrainFx->forceOverLifetime.xMultiplier, 0.0f);
    EXPECT_EQ(movement->smokeTrainFx->forceOverLifetime.yMultiplier, 0.0f);
}

}  // namespace
}  // namespace rg
