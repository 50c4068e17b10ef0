/*
 * Exercises the pools for enemies, bullets and effects through real scenes with small templates
 * built in code. A show call finds or makes the inner pool for a type, takes a copy from it, then
 * places and starts that copy; the tests read the result back through PoolingOf and the pools
 * list. Copies switched off become free for the next show, while effects are given back by a timer
 * that runs on scene time. Failure cases count error lines in a log capture, since an empty slot
 * and an index past the templates are treated differently by some pools.
 */
#include "pools/BulletActivePooling.h"
#include "pools/EffectActivePooling.h"
#include "pools/EnemyBulletActivePooling.h"
#include "pools/EnemyMiniActivePooling.h"
#include "pools/EnemyPooling.h"
#include "pools/MultiEffectFxPooling.h"

#include "platform/Log.h"
#include "platform/Scene.h"

#include "platform/SceneTestSupport.h"
#include "pools/PoolTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rg {
namespace {

using platform::LogLevel;
using platform::ParticleEffect;
using platform::Prefab;
using platform::Scene;
using platform::ScopedLogCapture;
using platform::Transform;
using platform::Vector3;
using platform::testing::StepSeconds;
using rg::testing::MakePool;
using rg::testing::TemplateOf;

// Counts only lines at Error level, so other log lines do not disturb the exact counts the tests
// expect.
int ErrorCount(ScopedLogCapture& capture) {
    int count = 0;
    for (const auto& line : capture->Lines()) count += line.level == LogLevel::Error ? 1 : 0;
    return count;
}

// Records where the enemy stood at each callback, which shows the order of enabling, placing and
// starting.
class TestEnemy : public BaseEnemy {
public:
    struct Start {
        int spawnIndex;
        float damageRate, hpRate;
        Vector3 position;
    };
    // One entry per StartMove, with the position read during the call, so it tells whether placing
    // came first.
    std::vector<Start> starts;
    // Positions at each OnEnable. For a reused enemy the last entry is the place it was left, not
    // the new one.
    std::vector<Vector3> enabledAt;

    void OnEnable() override { enabledAt.push_back(transform().Position()); }
    void StartMove(int spawnIndex, float damageRate, float hpRate) override {
        starts.push_back({spawnIndex, damageRate, hpRate, transform().Position()});
    }
};

// Gives null both for a null enemy and for one that is not a TestEnemy.
TestEnemy* AsTest(BaseEnemy* enemy) { return dynamic_cast<TestEnemy*>(enemy); }

class EnemyPoolingTest : public ::testing::Test {
protected:
    EnemyPoolingTest() : enemies(MakePool<EnemyPooling>(scene, "EnemyPooling")) {
        // Type 0 is Spider, type 1 is Bat and type 2 is a slot with no template. The tests rely on
        // these indices.
        enemies.miniTemplates = {TemplateOf<BaseEnemy, TestEnemy>("Spider"), TemplateOf<BaseEnemy, TestEnemy>("Bat"), {}};
    }

    // Returns null if the type has no inner pool yet. If the pool exists but has fewer than nth +
    // 1 copies, at() throws and the test fails.
    TestEnemy* Shown(int type, int nth) {
        auto* pooling = enemies.PoolingOf(type);
        return pooling ? AsTest(pooling->pools.at(static_cast<std::size_t>(nth)).Get()) : nullptr;
    }

    // The scene must be declared before the reference, because the constructor builds the pool
    // inside it.
    Scene scene;
    EnemyPooling& enemies;
};

TEST_F(EnemyPoolingTest, AFirstEnemyOfANewTypeMakesItsInnerPoolThenStartsTheEnemy) {
    EXPECT_EQ(EnemyPooling::Instance(), &enemies);
    // The enemy is of type 1 with damage rate 1.5 and health rate 2; the last argument, 2, is the
    // spawn index handed on to StartMove.
    enemies.Show(Enemy(1, 3, 1.5f, 2.0f), {4, 2, 0}, 2);

    auto* pooling = enemies.PoolingOf(1);
    ASSERT_NE(pooling, nullptr);
    EXPECT_NE(dynamic_cast<EnemyMiniActivePooling*>(pooling), nullptr);
    EXPECT_EQ(pooling->gameObject().Name(), "Bat_Pooling");
    TestEnemy* bat = Shown(1, 0);
    ASSERT_NE(bat, nullptr);
    ASSERT_EQ(bat->starts.size(), 1u);
    EXPECT_EQ(bat->starts[0].spawnIndex, 2);
    EXPECT_EQ(bat->starts[0].damageRate, 1.5f);
    EXPECT_EQ(bat->starts[0].hpRate, 2.0f);
    EXPECT_EQ(bat->starts[0].position, (Vector3{4, 2, 0})) << "placed before it is started";
    EXPECT_EQ(enemies.totalEnemy, 1);
    enemies.EnemyDeath();
    EXPECT_EQ(enemies.totalEnemy, 0);
}

// Pins the order on reuse: the copy is switched on at its old place (-3, 1) and only then moved to
// (6, -2). Code in OnEnable therefore must not rely on the position being the new one.
TEST_F(EnemyPoolingTest, AReusedEnemyIsEnabledWhereItWasLeftAndThenPlaced) {
    enemies.Show(Enemy(0, 1, 1, 1), {-3, 1, 0}, 0);
    TestEnemy* spider = Shown(0, 0);
    spider->gameObject().SetActive(false);
    enemies.Show(Enemy(0, 1, 1, 1), {6, -2, 0}, 1);
    EXPECT_EQ(Shown(0, 0), spider);
    EXPECT_EQ(enemies.PoolingOf(0)->pools.size(), 1u);
    EXPECT_EQ(spider->enabledAt.back(), (Vector3{-3, 1, 0}));
    EXPECT_EQ(spider->transform().Position(), (Vector3{6, -2, 0}));
}

// The search walks the inner pools in the order they were made, then the copies inside each. The
// bats at 100 and 50 come before the spider at the origin because the bat pool was made first.
TEST_F(EnemyPoolingTest, FindOneEnemyPossibleTakesTheOldestPoolInListOrderWhateverTheDistance) {
    EXPECT_EQ(enemies.FindOneEnemyPossible(), nullptr);
    enemies.Show(Enemy(1, 1, 1, 1), {100, 0, 0}, 0);  // oldest pool, far away
    enemies.Show(Enemy(0, 1, 1, 1), {0, 0, 0}, 0);
    enemies.Show(Enemy(1, 1, 1, 1), {50, 0, 0}, 0);
    TestEnemy* farBat = Shown(1, 0);
    TestEnemy* nextBat = Shown(1, 1);
    TestEnemy* spider = Shown(0, 0);

    EXPECT_EQ(enemies.FindOneEnemyPossible(), farBat);
    farBat->gameObject().SetActive(false);
    EXPECT_EQ(enemies.FindOneEnemyPossible(), nextBat);
    nextBat->gameObject().SetActive(false);
    EXPECT_EQ(enemies.FindOneEnemyPossible(), spider);
    enemies.ReturnAllToPool();
    EXPECT_EQ(enemies.FindOneEnemyPossible(), nullptr);
}

TEST_F(EnemyPoolingTest, AMissingTemplateShowsNoEnemyAndLogsOneError) {
    for (int type : {2, 7}) {  // an empty slot, then an index past the templates
        ScopedLogCapture capture;
        enemies.Show(Enemy(type, 1, 1, 1), {0, 0, 0}, 0);
        EXPECT_EQ(ErrorCount(capture), 1) << type;
        EXPECT_TRUE(capture->Contains("EnemyPooling")) << "the line names the pool";
    }
    // A failed show must not raise the count, as no enemy exists that could later lower it through
    // EnemyDeath.
    EXPECT_EQ(enemies.totalEnemy, 0);
    EXPECT_EQ(enemies.FindOneEnemyPossible(), nullptr);
}

// A bullet whose trail is a child effect that does not play by itself.
Prefab<BaseBullet> BulletTemplate(std::string name) {
    // The name is captured by value because the maker runs later, each time a copy is needed, when
    // this function has already returned.
    return Prefab<BaseBullet>(name, [name](Scene& scene, Transform* parent) -> BaseBullet& {
        auto& bullet = scene.CreateObject(name, parent).AddComponent<BaseBullet>();
        auto& trail = scene.CreateObject("Trail", &bullet.transform()).AddComponent<ParticleEffect>();
        // With this off, a playing trail can only be the work of the show call.
        trail.main.playOnAwake = false;
        bullet.fx = &trail;
        return bullet;
    });
}

TEST(BulletPoolsTest, AShownBulletIsPlacedTurnedArmedAndItsTrailPlays) {
    Scene scene;
    auto& bullets = MakePool<BulletActivePooling>(scene, "BulletPooling");
    bullets.templateObj = BulletTemplate("Bullet");
    bullets.ShowBullet({1, 2, 0}, {0, 0, 30}, 12);
    BaseBullet* bullet = bullets.pools.at(0).Get();
    EXPECT_EQ(bullet->transform().Position(), (Vector3{1, 2, 0}));
    EXPECT_FLOAT_EQ(bullet->transform().EulerAngles().z, 30);
    EXPECT_EQ(bullet->damage, 12);
    EXPECT_TRUE(bullet->fx->isPlaying());

    // The first bullet is still active, so this call adds a second copy. The overload without
    // angles leaves it unturned.
    bullets.ShowBullet({3, 4, 0}, 5);
    EXPECT_EQ(bullets.pools.at(1)->damage, 5);
    EXPECT_FLOAT_EQ(bullets.pools.at(1)->transform().EulerAngles().z, 0);
}

TEST(BulletPoolsTest, EnemyBulletsShowOnlyFromSlotsThatHoldATemplate) {
    Scene scene;
    auto& pool = MakePool<EnemyBulletActivePooling>(scene, "EnemyBulletFxPooling");
    pool.miniTemplates = {BulletTemplate("BatBullet"), {}};

    ScopedLogCapture capture;
    pool.Show(1, {0, 0, 0}, 3);
    pool.Show(1, {0, 0, 0}, {0, 0, 90}, 3);
    EXPECT_EQ(ErrorCount(capture), 0) << "an empty slot is silent";
    EXPECT_TRUE(pool.poolingDicts.empty());
    // Index 4 is past the two slots, which is an error rather than an empty slot. The capture is
    // shared with the silent calls above, so the count of 1 covers all three.
    pool.Show(4, {0, 0, 0}, {0, 0, 90}, 3);
    EXPECT_EQ(ErrorCount(capture), 1);
    EXPECT_TRUE(pool.poolingDicts.empty());

    pool.Show(0, {-1, 5, 0}, {0, 0, 180}, 9);
    auto* inner = pool.PoolingOf(0);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->gameObject().Name(), "BatBullet_Pooling");
    BaseBullet* bullet = inner->pools.at(0).Get();
    EXPECT_EQ(bullet->transform().Position(), (Vector3{-1, 5, 0}));
    EXPECT_EQ(bullet->damage, 9);
}

Prefab<ParticleEffect> EffectTemplate(std::string name, float duration) {
    return Prefab<ParticleEffect>(name, [name, duration](Scene& scene, Transform* parent) -> ParticleEffect& {
        auto& fx = scene.CreateObject(name, parent).AddComponent<ParticleEffect>();
        fx.main.duration = duration;
        // A looping effect does not stop by itself, so when it disappears after its duration the
        // pool's timer must have done it.
        fx.main.loop = true;
        fx.main.playOnAwake = false;
        return fx;
    });
}

TEST(EffectPoolsTest, ShowPlaysTheEffectAndGivesItBackAfterItsDuration) {
    Scene scene;
    auto& pool = MakePool<EffectActivePooling>(scene, "ImpactPooling");
    pool.templateObj = EffectTemplate("Impact", 0.5f);
    pool.Show({2, 3, 0});
    pool.Show({0, 0, 0}, {0, 0, 45});
    ParticleEffect* first = pool.pools.at(0).Get();
    ParticleEffect* turned = pool.pools.at(1).Get();
    EXPECT_EQ(first->transform().Position(), (Vector3{2, 3, 0}));
    EXPECT_FLOAT_EQ(turned->transform().EulerAngles().z, 45);
    EXPECT_TRUE(first->isPlaying());
    // The duration is 0.5 s: at 0.4 s the effects are still on, and at 0.6 s both have been given
    // back.
    StepSeconds(scene, 0.4);
    EXPECT_TRUE(first->gameObject().activeSelf());
    StepSeconds(scene, 0.2);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_FALSE(turned->gameObject().activeSelf());

    // Handed to the caller: no return of its own.
    ParticleEffect* kept = pool.ShowAndReturn({1, 1, 0});
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->isPlaying());
    // Two seconds is four times the duration, enough to show that no timer was started for this
    // copy. The caller has to give it back.
    StepSeconds(scene, 2);
    EXPECT_TRUE(kept->gameObject().activeSelf());
}

TEST(EffectPoolsTest, EffectSlotsWithoutATemplateShowNothing) {
    Scene scene;
    auto& pool = MakePool<MultiEffectFxPooling>(scene, "EnemyDeathFxPooling");
    pool.miniTemplates = {{}, EffectTemplate("SpiderDeath", 1.0f)};

    {
        ScopedLogCapture capture;
        pool.Show(0, {0, 0, 0});
        pool.Show(0, {0, 0, 0}, {0, 0, 10});
        EXPECT_EQ(pool.ShowAndReturn(0, {0, 0, 0}), nullptr);
        EXPECT_EQ(ErrorCount(capture), 0);
        EXPECT_TRUE(pool.poolingDicts.empty());
    }
    {
        ScopedLogCapture capture;
        // The array has two slots, so index 3 is out of range and logs one error. The separate
        // capture keeps this count apart from the silent calls on slot 0.
        EXPECT_EQ(pool.ShowAndReturn(3, {0, 0, 0}), nullptr);
        EXPECT_EQ(ErrorCount(capture), 1);
    }

    ParticleEffect* death = pool.ShowAndReturn(1, {4, 0, 0});
    ASSERT_NE(death, nullptr);
    EXPECT_EQ(death->transform().Position(), (Vector3{4, 0, 0}));
    EXPECT_EQ(death->transform().Parent()->gameObject().Name(), "SpiderDeath_Pooling");
    pool.Show(1, {5, 0, 0});
    EXPECT_EQ(pool.PoolingOf(1)->pools.size(), 2u) << "the first is still in use";
    // Only the effect from Show has a timer, and it ends at 1.0 s. The one from ShowAndReturn
    // stays on although both come from the same inner pool.
    StepSeconds(scene, 1.1);
    EXPECT_FALSE(pool.PoolingOf(1)->pools.at(1)->gameObject().activeSelf());
    EXPECT_TRUE(death->gameObject().activeSelf());
}

}  // namespace
}  // namespace rg
