// The death bomb: a killed enemy's blast damages the enemies around it with the gun's damage,
// and an enemy it kills sets off a bomb of its own.

#include "combat/BaseEnemy.h"
#include "core/Tag.h"
#include "pools/ObjectPooling.h"
#include "progression/AbilitesSystemBuilder.h"
#include "progression/AbilitiesFxPooling.h"
#include "progression/DeathBombFx.h"

#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"

#include "AbilityTestSupport.h"

#include <gtest/gtest.h>

namespace rg::testing {
namespace {

// The base class has already built the scene, the gun with damage 10 and the ability system when
// these members are made, so the physics system can take the scene in its initialiser.
struct BombScene : AbilityScene {
    platform::PhysicsSystem physics{scene};
    AbilitiesFxPooling* fxPool = nullptr;

    // The base constructor's assembly has ended by now, so this one opens its own. The effect pool
    // must exist before the builder, which takes it by reference.
    BombScene() {
        platform::Scene::Assembly assembly(scene);
        ObjectPooling& pools = scene.CreateObject("ObjectPooling").AddComponent<ObjectPooling>();
        fxPool = &scene.CreateObject("AbilitiesFxPooling").AddComponent<AbilitiesFxPooling>();
        pools.abilitiesFxPooling = fxPool;
        AbilitesSystemBuilder::Build(*abilities, *fxPool, AbilityAsset::Defaults());
    }

    // An enemy as the game builds them: a kinematic body, its hit box a tagged child trigger.
    BaseEnemy& Enemy(const std::string& name, float x, int hp) {
        // The assembly lasts until the function returns, so body, hit box and health are all in
        // place before it closes.
        platform::Scene::Assembly assembly(scene);
        platform::GameObject& root = scene.CreateObject(name);
        root.AddComponent<platform::Rigidbody2D>().SetBodyType(platform::RigidbodyType2D::Kinematic);
        root.transform().SetPosition({x, 0, 0});
        platform::GameObject& hitBox = scene.CreateObject(name + "HitBox", &root.transform());
        hitBox.SetTag(Tag::Enemy);
        auto& shape = hitBox.AddComponent<platform::CircleCollider2D>();
        shape.SetIsTrigger(true);
        shape.SetRadius(0.3f);
        BaseEnemy& enemy = root.AddComponent<BaseEnemy>();
        enemy.currentHp = hp;
        return enemy;
    }

    // Bombs are counted by a line in the log, so changing that message's opening words would make
    // every count zero. Each comparison adds 1 when it matches and 0 when it does not.
    int BombsShown() {
        int count = 0;
        for (const auto& line : log->Lines()) count += line.text.starts_with("baseFx.fx.main.duration = ");
        return count;
    }
};

TEST(DeathBombTest, BombKillSetsOffTheNextBomb) {
    BombScene s;
    // The blast reaches 2.2 units: A's reaches B, B's reaches C, nobody's reaches D.
    BaseEnemy& a = s.Enemy("A", 0, 5);
    // B stands 1.6 from A, and C stands 1.8 from B but 3.4 from A, so C can die only through B's
    // bomb. Both have 10 health, exactly one hit of the gun's damage.
    BaseEnemy& b = s.Enemy("B", 1.6f, 10);
    BaseEnemy& c = s.Enemy("C", 3.4f, 10);
    BaseEnemy& d = s.Enemy("D", 9, 10);
    // Tough stands 1.5 from A but 3.1 from B, so it is hit by the first bomb alone and keeps 25 -
    // 10 = 15. Surviving, it sets off no bomb.
    BaseEnemy& tough = s.Enemy("Tough", -1.5f, 25);
    s.Step(0.1);  // the game has started: no ability taken yet
    s.abilities->ChooseAbility(AbilityType::DeathBomb);

    a.TakeDamage(5, false);
    s.Step(1.5);

    EXPECT_FALSE(b.gameObject().activeSelf());
    EXPECT_FALSE(c.gameObject().activeSelf());
    EXPECT_TRUE(d.gameObject().activeSelf());
    EXPECT_EQ(d.currentHp, 10);
    EXPECT_EQ(tough.currentHp, 15) << "one bomb, the gun's full damage of 10, no critical hit";
    // One bomb each for A, B and C, the three that died.
    EXPECT_EQ(s.BombsShown(), 3);
}

TEST(DeathBombTest, NoBombWithoutTheAbility) {
    BombScene s;
    BaseEnemy& a = s.Enemy("A", 0, 5);
    // At distance 1, B is well inside the blast's reach, so its untouched health shows that no
    // bomb went off rather than that it missed.
    BaseEnemy& b = s.Enemy("B", 1, 10);
    s.Step(0.1);
    a.TakeDamage(5, false);
    s.Step(1);
    EXPECT_EQ(b.currentHp, 10);
    EXPECT_EQ(s.BombsShown(), 0);
}

// Shows the effect straight from the pool, without enemies or the ability, so that only the
// blast's own timing is tested.
TEST(DeathBombTest, BlastGrowsThenSwitchesItsTriggerOff) {
    BombScene s;
    s.fxPool->Show(AbilityFxType::DeathBomb, {2, 1, 0});
    auto* pool = s.fxPool->PoolingOf(static_cast<int>(AbilityFxType::DeathBomb));
    ASSERT_NE(pool, nullptr);
    // A single Show must have made exactly one object; the check also guards the index below.
    ASSERT_EQ(pool->pools.size(), 1u);
    auto* bomb = dynamic_cast<DeathBombFx*>(pool->pools[0].Get());
    ASSERT_NE(bomb, nullptr);
    platform::CircleCollider2D& circle = *bomb->circleCollider;
    EXPECT_TRUE(circle.enabled());
    EXPECT_FLOAT_EQ(circle.radius(), bomb->startSizeCollider);
    s.Step(bomb->scaleDuration / 2);
    // At half the time a steady growth would be exactly at the midpoint between the two sizes.
    // Being past it shows that the blast grows fast first and slows down later.
    EXPECT_GT(circle.radius(), (bomb->startSizeCollider + bomb->endSizeCollider) / 2) << "eases out";
    // Brings the total to one and a half times the growth, safely past its end, where the radius
    // is final and the trigger must be off.
    s.Step(bomb->scaleDuration);
    EXPECT_FLOAT_EQ(circle.radius(), bomb->endSizeCollider);
    EXPECT_FALSE(circle.enabled());
    s.Step(1);
    EXPECT_FALSE(bomb->gameObject().activeSelf()) << "back in its pool after the particles' duration";
}

}  // namespace
}  // namespace rg::testing
