#include "pools/DamageTextActivePooling.h"
#include "pools/WorldText.h"
#include "train/HealBar.h"
#include "train/TrainController.h"

#include "platform/Time.h"
#include "platform/tween/TweenManager.h"

#include "pools/PoolTestSupport.h"
#include "train/TrainTestSupport.h"
#include "ui/ScreenTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace rg {
namespace {

using platform::Vector3;
using platform::testing::StepFrames;
using platform::testing::StepSeconds;
using testing::TrainTest;

using TrainHealth = TrainTest;

TEST_F(TrainHealth, StartsTheLevelWholeAndIdle) {
    TrainController& t = Build(100);
    EXPECT_EQ(t.CurrentHp(), 100);
    EXPECT_FLOAT_EQ(t.PercentHp(), 1.0f);
    EXPECT_EQ(Anim(), "Idle1");
    EXPECT_FALSE(Active(t.smoke65Fx));
    EXPECT_FALSE(Active(t.smoke50Fx));
    EXPECT_TRUE(movement->smokeTrainFx->isPlaying());
    EXPECT_EQ(movement->smokeTrainFx->forceOverLifetime.xMultiplier, 0.0f);
    EXPECT_EQ(t.healBar->hpImmediateImg->fillAmount, 1.0f);
}

TEST_F(TrainHealth, SmokeBandsFollowTheRecordsHealth) {
    struct Case {
        int hpLeft;
        bool beforeGate;
        bool light, heavy;
        const char* anim;
    };
    const std::vector<Case> cases = {
        {66, false, false, false, "Move1"},  // above 0.65: no smoke
        {65, false, true, false, "Move1"},   // 0.65 is inside the light band; the look stays
        {51, false, true, false, "Move1"},
        {50, false, false, true, "Move2"},   // half: heavy smoke and the damaged ride
        {50, true, false, true, "Idle2"},    // standing before a gate: the damaged idle
    };
    TrainController& t = Build(100);
    for (const Case& c : cases) {
        SCOPED_TRACE("hp left " + std::to_string(c.hpLeft) + (c.beforeGate ? " before a gate" : " riding"));
        t.InitInfo(TrainInfo{100});
        t.ResetState(true);
        LevelManager::Instance().isTrainMovedToBeforeGate = c.beforeGate;
        movement->SetAnim(c.beforeGate ? "Idle1" : "Move1", true);

        t.TakeDamage(100 - c.hpLeft, false);
        EXPECT_EQ(t.CurrentHp(), c.hpLeft);
        EXPECT_EQ(Active(t.smoke65Fx), c.light);
        EXPECT_EQ(Active(t.smoke50Fx), c.heavy);
        EXPECT_EQ(Anim(), c.anim);
    }
}

TEST_F(TrainHealth, ABandAlreadyLitChangesNothing) {
    TrainController& t = Build(100);
    movement->SetAnim("Move1", true);
    t.TakeDamage(40, false);  // 60: light smoke
    ASSERT_TRUE(Active(t.smoke65Fx));
    t.TakeDamage(5, false);  // 55: same band
    EXPECT_TRUE(Active(t.smoke65Fx));
    t.TakeDamage(10, false);  // 45: heavy smoke, damaged ride
    EXPECT_FALSE(Active(t.smoke65Fx));
    EXPECT_TRUE(Active(t.smoke50Fx));
    EXPECT_EQ(Anim(), "Move2");
    movement->SetAnim("Move1", true);  // a designer's override must survive a further hit
    t.TakeDamage(5, false);
    EXPECT_EQ(Anim(), "Move1");
}

TEST_F(TrainHealth, BossHitReactsByHalfHealthAndKnocksTheTrainBack) {
    struct Case {
        int damage;
        const char* hitAnim;
        const char* thenAnim;
    };
    // Exactly half of the record's health still counts as the healthy hit.
    const std::vector<Case> cases = {{50, "HitNormal", "Move1"}, {51, "HitHalf", "Move2"}};
    TrainController& t = Build(100);
    Ride();
    const float ridingX = movement->RidingX();
    for (const Case& c : cases) {
        SCOPED_TRACE("boss damage " + std::to_string(c.damage));
        t.InitInfo(TrainInfo{100});
        t.ResetState(false);
        movement->SetAnim("Move1", true);

        t.TakeDamage(c.damage, Vector3(2, 1, 0), true, true);
        EXPECT_EQ(Anim(), c.hitAnim);
        EXPECT_TRUE(Active(t.bossBreakFx));
        EXPECT_TRUE(Active(t.bossHitFx));
        EXPECT_FLOAT_EQ(t.bossHitFx->transform().Position().x, 2.0f);

        // Pushed back 0.5 to 0.7 units over 0.7 s, then back at 1.3 units per second.
        float farthest = X();
        for (int frame = 0; frame < 120; ++frame) {
            StepFrames(scene, 1);
            farthest = std::min(farthest, X());
            if (frame == 60) {
                EXPECT_EQ(Anim(), c.thenAnim);
            }
        }
        EXPECT_LE(farthest, ridingX - 0.5f + 1e-4f);
        EXPECT_GE(farthest, ridingX - 0.7f - 1e-4f);
        StepSeconds(scene, 0.4);
        EXPECT_NEAR(X(), ridingX, 1e-4f);
    }
}

TEST_F(TrainHealth, AKillingBossHitBreaksTheTrainWithoutAKnockBack) {
    TrainController& t = Build(100);
    testing::MakeSoundManager(scene);
    DamageTextActivePooling& numbers = testing::MakePool<DamageTextActivePooling>(scene, "DamageTextPooling");
    numbers.templateObj = WorldText::Template("DamageText");
    Ride();
    const float ridingX = X();
    // An ordinary hit first: its own sound, no number.
    t.TakeDamage(10, false);
    EXPECT_EQ(log->Count("Play sound TrainTakeDamage"), 1);
    EXPECT_TRUE(numbers.pools.empty());

    t.TakeDamage(120, Vector3(2, 1, 0), true, true);
    ASSERT_EQ(numbers.pools.size(), 1u);
    const WorldText& number = *numbers.pools[0];
    EXPECT_EQ(number.text, "-120");
    EXPECT_FLOAT_EQ(number.transform().Position().y, t.transform().Position().y + 3.7f);
    EXPECT_EQ(log->Count("Play sound TrainBreak"), 1);
    EXPECT_EQ(log->Count("Play sound TrainTakeDamage"), 1) << "a breaking hit plays only the break";
    EXPECT_EQ(Anim(), "Die");
    EXPECT_FALSE(Active(t.bossHitFx));
    StepSeconds(scene, 0.5);
    EXPECT_FLOAT_EQ(X(), ridingX);
    t.TakeDamage(10, false);  // a broken train ignores hits
    EXPECT_EQ(t.CurrentHp(), -30);
    EXPECT_EQ(t.healBar->hpImmediateImg->fillAmount, 0.0f);  // the bar reads a negative as 0
}

TEST_F(TrainHealth, HealingRoundsHalvesToEvenAndStopsAtTheMaximum) {
    struct Case {
        int maxHp;
        int from;
        float percent;
        int expected;
    };
    const std::vector<Case> cases = {
        {90, 10, 0.25f, 32},    // 22.5 heals 22
        {110, 10, 0.25f, 38},   // 27.5 heals 28
        {100, 90, 0.25f, 100},  // never past the maximum
    };
    TrainController& t = Build(100);
    for (const Case& c : cases) {
        SCOPED_TRACE("max " + std::to_string(c.maxHp));
        t.InitInfo(TrainInfo{c.maxHp});
        t.ResetState(true);
        t.TakeDamage(c.maxHp - c.from, false);
        t.RestoreHp(c.percent);
        EXPECT_EQ(t.CurrentHp(), c.expected);
        EXPECT_TRUE(log->Contains("Restore HP to " + std::to_string(c.expected)));
    }
}

TEST_F(TrainHealth, HealingOutOfHeavySmokeRestoresTheHealthyLookOfTheSameKind) {
    TrainController& t = Build(100);
    for (const char* riding : {"Move1", "Idle1"}) {
        SCOPED_TRACE(riding);
        t.InitInfo(TrainInfo{100});
        t.ResetState(true);
        LevelManager::Instance().isTrainMovedToBeforeGate = std::string(riding) == "Idle1";
        movement->SetAnim(riding, true);
        t.TakeDamage(60, false);  // 40: heavy smoke, damaged look
        ASSERT_TRUE(Active(t.smoke50Fx));
        t.RestoreHp(0.3f);  // 70
        EXPECT_EQ(t.CurrentHp(), 70);
        EXPECT_FALSE(Active(t.smoke50Fx));
        EXPECT_FALSE(Active(t.smoke65Fx));
        EXPECT_EQ(Anim(), riding);
    }
}

TEST_F(TrainHealth, HealingEffectLoadsOnceByKeyThenSwitchesOffAfterItsDuration) {
    RegisterHealingFx(loader);
    TrainController& t = Build(100);
    t.TakeDamage(50, false);
    t.RestoreHp(0.1f);
    EXPECT_FALSE(t.healingFx);  // the load completes on a later frame
    StepFrames(scene, 2);
    ASSERT_TRUE(t.healingFx);
    platform::ParticleEffect* fx = t.healingFx.Get();
    EXPECT_EQ(fx->transform().Parent(), &t.transform());
    EXPECT_TRUE(fx->gameObject().activeSelf());
    EXPECT_TRUE(fx->isPlaying());
    StepSeconds(scene, fx->main.duration + 0.05);
    EXPECT_FALSE(fx->gameObject().activeSelf());

    t.RestoreHp(0.1f);  // the second heal reuses the effect at once
    EXPECT_EQ(t.healingFx.Get(), fx);
    EXPECT_TRUE(fx->gameObject().activeSelf());
}

TEST_F(TrainHealth, AMissingHealingEffectFailsCleanly) {
    TrainController& t = Build(100);
    t.TakeDamage(50, false);
    t.RestoreHp(0.2f);
    StepFrames(scene, 3);
    EXPECT_EQ(t.CurrentHp(), 70);
    EXPECT_FALSE(t.healingFx);
    EXPECT_TRUE(log->Contains("Ability_HealingFx"));
}

TEST_F(TrainHealth, FirstBreakOffersTheRevivalAndTheSecondShowsTheLoseScreen) {
    TrainController& t = Build(100);
    GameManager& game = GameManager::Instance();
    Ride();
    t.TakeDamage(100, false);
    EXPECT_TRUE(GameManager::IsPauseGame);
    EXPECT_EQ(Anim(), "Die");
    EXPECT_EQ(movement->Skeleton()->timeScale, 1.0f);  // the ride pause does not freeze the break
    EXPECT_FALSE(movement->smokeTrainFx->isEmitting());

    StepSeconds(scene, 1.2 + 0.9);  // the breaking animation and most of the 1 s wait
    EXPECT_FALSE(log->Contains("Show Revival"));
    StepSeconds(scene, 0.2);
    EXPECT_EQ(log->Count("Show Revival"), 1);
    EXPECT_EQ(scene.time().TimeScale(), 0.0f);

    // The rewarded video succeeds; the countdown would bring time back.
    game.RevivalSuccess();
    scene.time().SetTimeScale(1);
    StepFrames(scene, 1);
    EXPECT_EQ(t.CurrentHp(), 100);
    EXPECT_EQ(Anim(), "Move1");
    EXPECT_FALSE(GameManager::IsPauseGame);

    t.TakeDamage(100, false);
    StepSeconds(scene, 1.2 + 1.9);
    EXPECT_FALSE(log->Contains("Show Lose"));
    StepSeconds(scene, 0.2);
    EXPECT_EQ(log->Count("Show Lose"), 1);
    EXPECT_EQ(log->Count("Show Revival"), 1);
    EXPECT_EQ(scene.time().TimeScale(), 1.0f);
}

// A break while the ride is paused (a replayed level's start-of-level choice coming up over it):
// the pause freezes the breaking animation and the ride's start replaces it before it has run
// out. The train must still go on to the revival offer, not stay broken for the whole level.
TEST_F(TrainHealth, ABreakCutShortByTheRideStillOffersTheRevival) {
    TrainController& t = Build(100);
    GameManager& game = GameManager::Instance();
    t.TakeDamage(100, false);
    game.PauseAll();
    StepSeconds(scene, 2);
    EXPECT_EQ(Anim(), "Die");
    EXPECT_FALSE(log->Contains("Show Revival"));

    game.ContinueAll();
    movement->StartMove();
    EXPECT_NE(Anim(), "Die");
    StepSeconds(scene, 0.9);
    EXPECT_FALSE(log->Contains("Show Revival"));
    StepSeconds(scene, 0.2);
    EXPECT_EQ(log->Count("Show Revival"), 1);
    EXPECT_EQ(scene.time().TimeScale(), 0.0f);
}

// Broken ends only by the revival or a new level: a heal does not bring the train back, and a new
// level's reset drops the break still under way, so no offer comes over the new level and the
// whole train breaks again at its next fatal hit.
TEST_F(TrainHealth, ABrokenTrainIgnoresHealsAndANewLevelDropsItsBreak) {
    TrainController& t = Build(100);
    t.TakeDamage(100, false);
    t.RestoreHp(0.5f);
    EXPECT_EQ(t.CurrentHp(), 0);
    StepSeconds(scene, 0.5);

    t.InitInfo(t.trainInfo);
    t.ResetState(true);
    EXPECT_EQ(t.CurrentHp(), 100);
    StepSeconds(scene, 3);
    EXPECT_FALSE(log->Contains("Show Revival"));
    EXPECT_EQ(scene.time().TimeScale(), 1.0f);

    t.TakeDamage(100, false);
    EXPECT_EQ(Anim(), "Die");
    StepSeconds(scene, 1.2 + 1.1);
    EXPECT_EQ(log->Count("Show Revival"), 1);
}

TEST_F(TrainHealth, PauseFreezesTheSkeletonAndLevelUpBursts) {
    TrainController& t = Build(100);
    t.PauseMove();
    EXPECT_EQ(movement->Skeleton()->timeScale, 0.0f);
    t.ContinueMove();
    EXPECT_EQ(movement->Skeleton()->timeScale, 1.0f);
    t.ShowLevelUpfx();
    EXPECT_TRUE(Active(t.levelUpFx));
    EXPECT_TRUE(t.levelUpFx->isPlaying());
}

TEST_F(TrainHealth, StoppingBeforeAGateIdlesOnlyAWholeTrain) {
    TrainController& t = Build(100);
    Ride();
    t.SetIdleAnimStopBeforeGate();
    EXPECT_EQ(Anim(), "Idle1");
    EXPECT_EQ(movement->smokeTrainFx->forceOverLifetime.xMultiplier, 0.0f);
    t.TakeDamage(100, false);
    t.SetIdleAnimStopBeforeGate();
    EXPECT_EQ(Anim(), "Die");
}

TEST(HealBar, FollowFillTweensAndAnEmptyOrAutoBarHides) {
    platform::Scene scene;
    HealBar* bar = nullptr;
    WorldFillImage* immediate = nullptr;
    WorldFillImage* follow = nullptr;
    {
        platform::Scene::Assembly assembly(scene);
        auto& go = scene.CreateObject("Bar");
        bar = &go.AddComponent<HealBar>();
        immediate = &scene.CreateObject("Immediate", &go.transform()).AddComponent<WorldFillImage>();
        follow = &scene.CreateObject("Follow", &go.transform()).AddComponent<WorldFillImage>();
        bar->hpImmediateImg = immediate;
        bar->hpFillImg = follow;
        bar->durrationFillAmount = 0.5f;
    }
    bar->SetUp(80);
    bar->UpdateHpFill(20);
    EXPECT_FLOAT_EQ(immediate->fillAmount, 0.25f);
    EXPECT_FLOAT_EQ(follow->fillAmount, 1.0f);
    StepSeconds(scene, 0.6);
    EXPECT_FLOAT_EQ(follow->fillAmount, 0.25f);
    EXPECT_TRUE(bar->gameObject().activeSelf());

    bar->UpdateHpFill(-5);
    EXPECT_FLOAT_EQ(immediate->fillAmount, 0.0f);
    StepSeconds(scene, 0.6);
    EXPECT_FALSE(bar->gameObject().activeSelf());

    bar->isAutoDeactive = true;
    bar->SetUp(80);
    EXPECT_FALSE(bar->gameObject().activeSelf());
    bar->UpdateHpFill(60);
    EXPECT_TRUE(bar->gameObject().activeSelf());
    StepSeconds(scene, 0.3);
    bar->UpdateHpFill(40);  // a newer change keeps the bar up until it ends
    StepSeconds(scene, 0.3);
    EXPECT_TRUE(bar->gameObject().activeSelf());
    StepSeconds(scene, 0.3);
    EXPECT_FALSE(bar->gameObject().activeSelf());
}

}  // namespace
}  // namespace rg
