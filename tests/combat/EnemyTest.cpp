// The enemy base: level multipliers with their rounding, hits, and the death sequence.

#include "combat/BaseEnemy.h"
#include "combat/MeleeGroundEnemyBuilder.h"

#include "core/EventDispatcher.h"
#include "core/EventDispatcherExtension.h"
#include "core/GameManager.h"
#include "pools/MultiEffectFxPooling.h"
#include "pools/ObjectPooling.h"
#include "train/HealBar.h"
#include "train/TrainBuilder.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/tween/TweenManager.h"

#include "core/CoreTestSupport.h"
#include "platform/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace rg {
namespace {

using platform::testing::StepFrames;

// The rows pair ties that round down with ties that round up, so no simpler rule passes them all:
// rounding half up would turn 2.5 into 3, and cutting off the fraction would turn 3.5 into 3. The
// row with 12.6 is no tie and goes to the nearer 13.
TEST(EnemyRounding, ProductRoundsHalvesToEven) {
    struct Case {
        int value;
        float rate;
        int expected;
    };
    const std::vector<Case> cases{
        {10, 1.25f, 12},  // 12.5 -> even 12
        {10, 1.35f, 14},  // 13.5 -> 14
        {5, 0.5f, 2},     // 2.5 -> 2
        {7, 0.5f, 4},     // 3.5 -> 4
        {10, 1.26f, 13},
        {3, 0.0f, 0},
    };
    for (const Case& c : cases) {
        // The inputs are streamed because a failed EXPECT lets the loop go on, and the message has
        // to tell which row broke.
        EXPECT_EQ(BaseEnemy::ScaleRounded(c.value, c.rate), c.expected) << c.value << " x " << c.rate;
    }
}

// Records what the base hands to its subclass hooks and to the seed pool.
class CountingEnemy : public BaseEnemy {
public:
    int hitSounds = 0;
    int deathSounds = 0;

protected:
    // The two hooks are counted apart, so a test can tell a hit the enemy survives from the one
    // that kills it.
    void PlaySoundHit() override { ++hitSounds; }
    void PlaySoundDeath() override { ++deathSounds; }
};

// Stands in for the seed pool: the override stores the arguments and spawns nothing, so one entry
// in drops is one call by the dying enemy.
class RecordingSeeds : public ExpsPooling {
public:
    struct Drop {
        int index;
        float radius;
        int count;
    };
    std::vector<Drop> drops;
    // The position is left unnamed and is not recorded; a test can check only the index, the
    // radius and the count.
    void ShowWithCountInCircle(int index, platform::Vector3, float radius, int count) override {
        drops.push_back({index, radius, count});
    }
};

class EnemyBaseTest : public ::testing::Test {
protected:
    // The pause flag is static and outlives a test, so it is cleared before anything is built. The
    // inner block closes the assembly before the listener is registered and the first frame runs.
    void SetUp() override {
        GameManager::IsPauseGame = false;
        {
            platform::Scene::Assembly assembly(scene);
            scene.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
            game = &scene.CreateObject("GameManager").AddComponent<GameManager>();
            game->trainData.trains.push_back(TrainInfo{100});
            game->gunData.guns.push_back(GunInfo{});
            game->trainExpData.exps = {0, 0, 10, 25};
            BuildTrain(scene, nullptr);
            ObjectPooling& pools = scene.CreateObject("ObjectPooling").AddComponent<ObjectPooling>();
            seeds = &scene.CreateObject("Seeds").AddComponent<RecordingSeeds>();
            // The enemy's drops reach the recorder through this slot.
            pools.expsPooling = seeds;
            platform::GameObject& go = scene.CreateObject("Enemy");
            enemy = &go.AddComponent<CountingEnemy>();
            enemy->healBar = &scene.CreateObject("Bar", &go.transform()).AddComponent<HealBar>();
            // With 10 as the base, the multipliers used below hit exact ties, and a hit of 4
            // followed by one of 6 uses up the health with nothing left over.
            enemy->BaseHp = 10;
            enemy->coinReward = 3;
            enemy->expSeedType = ExpSeedType::Orange;
            enemy->expSeedCount = 2;
        }
        // Registered after the block above, because the dispatcher is created there.
        EventDispatcherExtension::RegisterListener(EventID::EnemyDeath, deathCounter);
        StepFrames(scene, 1);
    }

    // Declared before the scene, so it is constructed first and destroyed after the scene is gone.
    testing::TempPrefs prefs;
    platform::Scene scene;
    platform::ScopedLogCapture log;
    GameManager* game = nullptr;
    RecordingSeeds* seeds = nullptr;
    CountingEnemy* enemy = nullptr;
    int deaths = 0;
    // Kept as a member because the registration made in SetUp is used by the whole test, long
    // after SetUp has returned.
    EventCallback deathCounter{[this] { ++deaths; }};
};

// The second argument scales the damage and the third the health: 5 x 0.5 = 2.5 gives 2, and 10 x
// 1.25 = 12.5 gives 12. The health bar's maximum has to follow the scaled health, not the base.
TEST_F(EnemyBaseTest, StartMoveSetsTheLevelsHealthAndDamage) {
    enemy->BaseDamage = 5;
    enemy->StartMove(2, 0.5f, 1.25f);
    EXPECT_EQ(enemy->spawnIndex, 2);
    EXPECT_TRUE(enemy->isCanMove);
    EXPECT_EQ(enemy->currentDamage, 2);
    EXPECT_EQ(enemy->currentHp, 12);
    EXPECT_EQ(enemy->healBar->maxHp, 12);
    // The new health comes from BaseHp, 10 x 1.35 = 13.5, so 14. Scaling the current 12 instead
    // would give 16, so a restarted enemy does not pile up multipliers.
    enemy->StartMove(2, 0.5f, 1.35f);  // recomputed on every start
    EXPECT_EQ(enemy->currentHp, 14);
}

// Runs the health from 10 to 6 to 0 and then hits once more. The last call must change nothing: a
// second pass through the death sequence would double the event, the sound, the coins and the
// seeds.
TEST_F(EnemyBaseTest, KillingHitThenSecondHitInTheSameFrame) {
    enemy->StartMove(0, 1, 1);
    enemy->TakeDamage(4, false);
    EXPECT_EQ(enemy->hitSounds, 1);
    EXPECT_EQ(enemy->currentHp, 6);

    // The coins are compared as a difference, so the check does not depend on what the counter
    // held before the kill.
    const int coinsBefore = game->coinLostInLevel;
    enemy->TakeDamage(6, false);  // exactly the rest
    enemy->TakeDamage(6, true);   // same frame, already dead
    EXPECT_EQ(enemy->currentHp, 0);
    EXPECT_EQ(deaths, 1);
    // Still 1 from the first hit: the killing hit plays the death sound in place of the hit sound.
    EXPECT_EQ(enemy->hitSounds, 1);
    EXPECT_EQ(enemy->deathSounds, 1);
    EXPECT_FALSE(enemy->isCanMove);
    EXPECT_FALSE(enemy->gameObject().activeSelf());
    EXPECT_EQ(game->coinLostInLevel, coinsBefore + 3);
    // ASSERT rather than EXPECT, since the lines below index the first entry.
    ASSERT_EQ(seeds->drops.size(), 1u);
    // An Orange enemy with two seeds is expected to make a single call with index 1, radius -0.6
    // and count 2.
    EXPECT_EQ(seeds->drops[0].index, 1);
    EXPECT_FLOAT_EQ(seeds->drops[0].radius, -0.6f);
    EXPECT_EQ(seeds->drops[0].count, 2);
}

// The seed count must not gate the rest of the death: the event is posted and the 3 coins are
// credited even when there is nothing to drop. The hit of 50 against 10 health still counts as one
// death.
TEST_F(EnemyBaseTest, ZeroSeedsStillPostsAndCredits) {
    enemy->expSeedCount = 0;
    enemy->StartMove(0, 1, 1);
    const int coinsBefore = game->coinLostInLevel;
    enemy->TakeDamage(50, false);  // overkill: no floor on the health
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(game->coinLostInLevel, coinsBefore + 3);
    // Passes both when the pool is not called and when it is called with a count of 0; either way
    // no seed appears.
    for (const auto& drop : seeds->drops) EXPECT_EQ(drop.count, 0);
}

// Listeners must still find the enemy active when EnemyDeath reaches them. The flag starts as
// false, so the test also fails if the event is never posted.
TEST_F(EnemyBaseTest, DeathPostsTheEventBeforeDeactivating) {
    enemy->StartMove(0, 1, 1);
    bool activeAtEvent = false;
    EventCallback check([this, &activeAtEvent] { activeAtEvent = enemy->gameObject().activeSelf(); });
    EventDispatcherExtension::RegisterListener(EventID::EnemyDeath, check);
    enemy->TakeDamage(10, false);
    EXPECT_TRUE(activeAtEvent);
    // The callback and the flag it writes are locals, so it has to be unregistered before the test
    // returns.
    EventDispatcherExtension::RemoveListener(EventID::EnemyDeath, check);
}

// Follows the death effect from the enemy's position to the end of its slide, finding the tween by
// its id and the effect by its object name.
TEST_F(EnemyBaseTest, DeathEffectSlidesTowardTheLeftEdgeUnderItsId) {
    MultiEffectFxPooling* deathFx = nullptr;
    {
        platform::Scene::Assembly assembly(scene);
        deathFx = &scene.CreateObject("DeathFx").AddComponent<MultiEffectFxPooling>();
        deathFx->miniTemplates.resize(2);
        // Only slot 1 gets a template, so the effect found below can have come from no other slot.
        deathFx->miniTemplates[1] = MeleeGroundEnemyBuilder::DeathFxTemplate(EnemyName::SpiderCreep1);
        ObjectPooling::Instance().enemyDeathFxPooling = deathFx;
    }
    enemy->enemyName = EnemyName::SpiderCreep1;
    enemy->transform().SetPosition({3, 1, 0});
    enemy->StartMove(0, 1, 1);
    enemy->TakeDamage(10, false);
    // The instance id is part of the tween id, so the slides of two enemies that die together keep
    // separate ids.
    EXPECT_EQ(enemy->DeathFxId(), std::to_string(enemy->gameObject().GetInstanceID()) + "DeathFx");
    EXPECT_TRUE(scene.tweens().IsTweening(enemy->DeathFxId()));
    platform::ParticleEffect* splat = nullptr;
    for (auto* fx : scene.FindObjectsOfType<platform::ParticleEffect>()) {
        if (fx->gameObject().Name().find("DeathFx") != std::string::npos) splat = fx;
    }
    ASSERT_NE(splat, nullptr);
    // No frame has run since the kill, so the effect is still at the enemy's x of 3.
    EXPECT_NEAR(splat->transform().Position().x, 3.0f, 1e-4f);
    // 16 units at 2 per second: 8 s, with the default ease.
    platform::testing::StepSeconds(scene, 7.9);
    // The two steps bracket the 8 s: at 7.9 s the tween must still run, at 8.1 s it must be over.
    EXPECT_TRUE(scene.tweens().IsTweening(enemy->DeathFxId()));
    platform::testing::StepSeconds(scene, 0.2);
    EXPECT_FALSE(scene.tweens().IsTweening(enemy->DeathFxId()));
    // 3 - 16 = -13, while y keeps its starting value of 1: the slide is purely horizontal.
    EXPECT_NEAR(splat->transform().Position().x, -13.0f, 1e-4f);
    EXPECT_NEAR(splat->transform().Position().y, 1.0f, 1e-4f);

}

// The negative speed and the unknown key "colour" each add one error, and the speed keeps its
// default. The valid health is still read, so one bad field does not discard the others.
TEST(EnemyNumbers, ReadsAndReportsBadFields) {
    platform::DataErrors errors;
    const auto json = nlohmann::json::parse(R"({"SpiderCreep1": {"baseHp": 30, "speedMove": -1, "colour": 2}})");
    const EnemyNumbers numbers = MeleeGroundEnemyBuilder::ReadNumbers(json, "SpiderCreep1", "enemies.json", errors);
    EXPECT_EQ(numbers.baseHp, 30);
    EXPECT_FLOAT_EQ(numbers.speedMove, EnemyNumbers{}.speedMove);
    ASSERT_EQ(errors.size(), 2u);
    // Errors are appended to the same list: a name that the data does not hold adds a single
    // entry, the third, and not one per field.
    MeleeGroundEnemyBuilder::ReadNumbers(json, "SpiderCreep2", "enemies.json", errors);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors.back(), "enemies.json: SpiderCreep2: missing");
}

TEST(EnemyNumbers, ShippedDataLoads) {
    platform::DataErrors errors;
    for (const char* name : {"SpiderCreep1", "SpiderCreep2"}) {
        MeleeGroundEnemyBuilder::LoadNumbers(name, errors);
        EXPECT_TRUE(MeleeGroundEnemyBuilder::LoadSkeleton(name, errors));
    }
    // The streamed part of a gtest check runs only when the check fails, so front() is not reached
    // on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace rg
