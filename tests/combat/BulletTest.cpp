// The bullets: critical hits, what each kind of bullet does to what it touches, the boundaries,
// and flight that stops with the game's time.

#include "combat/BaseBoss.h"
#include "combat/BaseBullet.h"
#include "combat/BaseEnemy.h"
#include "combat/BaseGun.h"
#include "combat/Bullet.h"
#include "combat/BulletLayers.h"
#include "combat/BulletPrefabs.h"
#include "combat/GunBuilder.h"
#include "combat/EnemyBullet.h"
#include "combat/PlayAreaBoundary.h"
#include "core/Tag.h"
#include "pools/BulletActivePooling.h"
#include "pools/EffectActivePooling.h"
#include "pools/MultiEffectFxPooling.h"
#include "pools/ObjectPooling.h"
#include "train/TrainController.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rg {
namespace {

using platform::GameObject;
using platform::Scene;
using platform::Vector2;
using platform::Vector3;

// One frame at 60 per second, so the frame counts below read as time: 30 is half a second, 60 is a
// second, 90 a second and a half.
constexpr double kFrame = 1.0 / 60.0;

// Advances in many small frames instead of one long one, so a bullet at 20 units a second moves
// about a third of a unit per frame and can meet what lies in its path.
void Step(Scene& scene, int frames) {
    for (int i = 0; i < frames; ++i) scene.Frame(kFrame);
}

// ---- Critical hits ----

TEST(BulletCrit, ChanceZeroNeverCritsAndDrawsNothing) {
    platform::Random::Seed(7);
    // A copy of the generator's state, not a reference; a reference would compare equal to itself
    // at the end whatever had been drawn.
    const auto before = platform::Random::Engine();
    Scene scene;
    auto& bullet = scene.CreateObject("b").AddComponent<BaseBullet>();
    // The arguments are damage, critical chance in percent and the bonus as a fraction of the
    // damage.
    bullet.SetInfo(10, 0, 0.5f);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(bullet.DamageWithCrit(), 10);
        EXPECT_FALSE(bullet.isHasCrit);
    }
    EXPECT_TRUE(platform::Random::Engine() == before) << "a chance of 0 must not use the random source";
}

TEST(BulletCrit, ChanceHundredAlwaysCritsWithHalvesToEven) {
    struct Case {
        int damage;
        float bonus;
        int expected;
    };
    // The bonus is rounded on its own and then added, which differs from rounding the total.
    // Damage 5 with 0.5: the bonus 2.5 goes to the even 2, giving 7, while rounding 7.5 would give
    // 8. Damage 7: 3.5 goes to 4, giving 11, and 3: 1.5 goes to 2, giving 5.
    const std::vector<Case> cases = {{10, 0.5f, 15}, {5, 0.5f, 7}, {7, 0.5f, 11}, {3, 0.5f, 5}, {10, 0.25f, 12}};
    platform::Random::Seed(11);
    Scene scene;
    auto& bullet = scene.CreateObject("b").AddComponent<BaseBullet>();
    for (const Case& c : cases) {
        bullet.SetInfo(c.damage, 100, c.bonus);
        // The roll is repeated so that a chance of 100 which misses now and then would show up.
        for (int i = 0; i < 20; ++i) {
            ASSERT_EQ(bullet.DamageWithCrit(), c.expected) << c.damage << " x " << c.bonus;
            ASSERT_TRUE(bullet.isHasCrit);
        }
    }
}

// The roll is a whole number from 1 to 99: 99 is already certain, 0.5 is never reached, and a
// fraction halves the chance of its whole part.
TEST(BulletCrit, ChanceFollowsTheWholeRangeAndTheFraction) {
    struct Case {
        float chance;
        double expected;
        double tolerance;
    };
    // With 99 equally likely rolls, a whole chance of n hits on n of them, so 1 gives 1/99 and 98
    // gives 98/99. For 10.5 the whole part gives 10/99 and the fraction halves it, about 0.05. For
    // 0.5 the whole part is 0, so nothing hits. Certain outcomes get a tolerance of 0; the others
    // allow for the scatter of 20000 draws, roughly four standard deviations or more (for 50 one
    // deviation is about 0.0035).
    const std::vector<Case> cases = {
        {99, 1.0, 0},           {100, 1.0, 0},           {0.5f, 0.0, 0},         {1, 1.0 / 99, 0.004},
        {50, 50.0 / 99, 0.015}, {98, 98.0 / 99, 0.004},  {10.5f, 10.0 / 99 * 0.5, 0.01},
        {-5, 0.0, 0},
    };
    // The fixed seed makes the counts the same on each run, so the tolerances cannot fail by
    // chance.
    platform::Random::Seed(1234);
    constexpr int kDraws = 20000;
    for (const Case& c : cases) {
        int crits = 0;
        for (int i = 0; i < kDraws; ++i) crits += BaseBullet::CanHitCrit(c.chance) ? 1 : 0;
        EXPECT_NEAR(static_cast<double>(crits) / kDraws, c.expected, c.tolerance) << "chance " << c.chance;
    }
}

// ---- Bullets in a scene with physics ----

struct Arena {
    // Declared before the physics system, which is built from it; members are destroyed in reverse
    // order, so the scene also outlives the physics.
    Scene scene;
    platform::PhysicsSystem physics{scene};
    // Stays null until MakeTrain is called; tests that need no train leave it so.
    TrainController* train = nullptr;
    EffectActivePooling* gunImpacts = nullptr;
    MultiEffectFxPooling* enemyImpacts = nullptr;
    BulletActivePooling* gunBullets = nullptr;
    BulletActivePooling* batBullets = nullptr;

    Arena() {
        // The layer rules are set before the first object exists, so they cover every bullet and
        // target the arena makes. GunBulletsMakeNoContactWithEachOther depends on them.
        BulletLayers::Configure(physics);
        // Lives to the end of the constructor, so it spans both the creation of the pools and the
        // filling of their fields.
        Scene::Assembly assembly(scene);
        gunImpacts = &scene.CreateObject("GunImpacts").AddComponent<EffectActivePooling>();
        gunImpacts->templateObj = BulletPrefabs::GunImpact();
        gunImpacts->deactiveTime = 0.3f;
        enemyImpacts = &scene.CreateObject("EnemyImpacts").AddComponent<MultiEffectFxPooling>();
        // The only enemy impact template in the arena; EnemyImpactsShown looks it up as
        // EnemyBulletFx::BatCreep.
        enemyImpacts->miniTemplates = {BulletPrefabs::BatBulletImpact()};
        auto& pools = scene.CreateObject("ObjectPooling").AddComponent<ObjectPooling>();
        pools.enemyImpactFxPooling = enemyImpacts;
        gunBullets = &scene.CreateObject("GunBullets").AddComponent<BulletActivePooling>();
        // Shots from this template fly at 20 units a second and deal plain damage until a test
        // raises critPercent; the critical bonus is then half the damage.
        gunBullets->templateObj = BulletPrefabs::GunBullet({20, 0.15f, 0, 0.5f});
        batBullets = &scene.CreateObject("BatBullets").AddComponent<BulletActivePooling>();
        batBullets->templateObj = BulletPrefabs::BatBullet();
    }

    // A train far below, with a box hit area on its own object.
    TrainController& MakeTrain(Vector2 at) {
        Scene::Assembly assembly(scene);
        GameObject& go = scene.CreateObject("Train");
        go.SetTag(Tag::Train);
        go.transform().SetPosition({at.x, at.y, 0});
        go.AddComponent<platform::Rigidbody2D>().SetBodyType(platform::RigidbodyType2D::Kinematic);
        auto& box = go.AddComponent<platform::BoxCollider2D>();
        box.SetIsTrigger(true);
        box.SetSize({3, 1});
        train = &go.AddComponent<TrainController>();
        // Health is set by hand to a round 100, so a test reads the damage straight from what is
        // left.
        train->trainInfo.hp = 100;
        train->currentHp = 100;
        // This gun is the only thing the arena gives the gun impact pool to, so the tests that
        // count gun impacts make a train, even when it is parked out of the way at y = -30.
        auto& gun = scene.CreateObject("Gun", &go.transform()).AddComponent<BaseGun>();
        gun.impactPooling = gunImpacts;
        train->gun = &gun;
        return *train;
    }

    // An enemy whose "Enemy" hit box sits on a child, as the enemies are built.
    GameObject& MakeEnemyHitbox(Vector2 at, bool withEnemy) {
        Scene::Assembly assembly(scene);
        GameObject& root = scene.CreateObject("Enemy");
        root.transform().SetPosition({at.x, at.y, 0});
        root.AddComponent<platform::Rigidbody2D>().SetBodyType(platform::RigidbodyType2D::Kinematic);
        // Without the component the child still has its "Enemy" tag and collider, which gives a
        // hit box with nobody behind it to hurt.
        if (withEnemy) root.AddComponent<BaseEnemy>();
        GameObject& hitbox = scene.CreateObject("Hitbox", &root.transform());
        hitbox.SetTag(Tag::Enemy);
        auto& circle = hitbox.AddComponent<platform::CircleCollider2D>();
        circle.SetIsTrigger(true);
        circle.SetRadius(0.5f);
        // The root is returned, not the hit box: it holds the BaseEnemy, and moving it carries the
        // hit box along.
        return root;
    }

    // A boss, tagged "Boss" with its hit collider on its own object.
    BaseBoss& MakeBoss(Vector2 at) {
        Scene::Assembly assembly(scene);
        GameObject& go = scene.CreateObject("Boss");
        go.SetTag(Tag::Boss);
        go.transform().SetPosition({at.x, at.y, 0});
        go.AddComponent<platform::Rigidbody2D>().SetBodyType(platform::RigidbodyType2D::Kinematic);
        auto& circle = go.AddComponent<platform::CircleCollider2D>();
        circle.SetIsTrigger(true);
        // The collider sits beside BaseBoss on one object, so a hit finds the boss without going
        // to a parent, unlike the enemy above.
        circle.SetRadius(0.8f);
        return go.AddComponent<BaseBoss>();
    }

    // The angle turns the bullet about z: 0 points along +x and 90 along +y. The bullet is looked
    // up in the pool after the shot, and the result is dereferenced at once, so the pool must hold
    // an active bullet by then.
    BaseBullet& FireGun(Vector2 at, float degrees, int damage) {
        gunBullets->ShowBullet({at.x, at.y, 0}, {0, 0, degrees}, damage);
        return *LastShown(*gunBullets);
    }
    BaseBullet& FireBat(Vector2 at, float degrees, int damage) {
        batBullets->ShowBullet({at.x, at.y, 0}, {0, 0, degrees}, damage);
        return *LastShown(*batBullets);
    }

    // Searches from the back and skips destroyed or inactive entries. The result is the newest
    // shot as long as new shots are appended; if an earlier entry is reused while a later one is
    // still flying, the later one is returned.
    static BaseBullet* LastShown(BulletActivePooling& pool) {
        for (auto it = pool.pools.rbegin(); it != pool.pools.rend(); ++it) {
            if (BaseBullet* b = it->Get(); b && b->gameObject().activeSelf()) return b;
        }
        return nullptr;
    }

    // Impacts taken from the pools so far (they give themselves back after a moment).
    int GunImpactsShown() const { return static_cast<int>(gunImpacts->pools.size()); }
    // Counts pool entries whether active or not, because a short-lived impact may be gone again by
    // the time a test looks. A reused entry adds nothing, so this suits tests that expect one
    // impact at most. A missing inner pool counts as 0.
    int EnemyImpactsShown() const {
        auto* inner = enemyImpacts->PoolingOf(static_cast<int>(EnemyBulletFx::BatCreep));
        return inner ? static_cast<int>(inner->pools.size()) : 0;
    }
};

TEST(BulletFlight, FliesAlongItsOwnAxisAtItsSpeed) {
    Arena arena;
    BaseBullet& up = arena.FireGun({0, 0}, 90, 1);
    BaseBullet& back = arena.FireGun({0, 0}, 0, 1);
    // Reverses the flight along the bullet's own axis without turning it, so a bullet at 0 degrees
    // heads for -x.
    back.dirBullet = -1;
    // 20 units a second for half a second is 10 units; the tolerance of 0.5 leaves room for one
    // frame's travel, about 0.33.
    Step(arena.scene, 30);  // half a second
    const Vector3 a = up.transform().Position();
    const Vector3 b = back.transform().Position();
    EXPECT_NEAR(a.x, 0, 0.05f);
    EXPECT_NEAR(a.y, 10, 0.5f);
    EXPECT_NEAR(b.x, -10, 0.5f);
    EXPECT_NEAR(b.y, 0, 0.05f);
}

// An enemy is hurt through the "Enemy" hit box on its child, a boss through its own "Boss" collider.
TEST(BulletHit, GunBulletHurtsTheEnemyOnTheHitboxParentOrTheBossAndShowsItsImpact) {
    for (const bool boss : {false, true}) {
        SCOPED_TRACE(boss ? "boss" : "enemy");
        Arena arena;
        arena.MakeTrain({0, -30});
        // Boss and enemy are different types, so the test keeps a pointer to the health field
        // alone. It stays valid because the arena owns the target and nothing destroys it before
        // the checks.
        const int* hp = nullptr;
        if (boss) {
            BaseBoss& target = arena.MakeBoss({0, 3});
            target.currentHp = 100;
            hp = &target.currentHp;
        } else {
            BaseEnemy& target = *arena.MakeEnemyHitbox({0, 3}, true).GetComponent<BaseEnemy>();
            target.currentHp = 100;
            hp = &target.currentHp;
        }
        BaseBullet& bullet = arena.FireGun({0, 0}, 90, 10);
        // Set after the shot because firing passes only the damage. The hit is then 10 + 5 = 15,
        // which leaves 85 of 100.
        bullet.critPercent = 100;
        Step(arena.scene, 30);
        EXPECT_FALSE(bullet.gameObject().activeSelf());
        EXPECT_FALSE(bullet.isCanMove);
        EXPECT_TRUE(bullet.isHasCrit);
        EXPECT_EQ(*hp, 85);
        EXPECT_EQ(arena.GunImpactsShown(), 1);
    }
}

// The "Enemy" tag alone is enough to stop a bullet: with no BaseEnemy on the parent there is no
// damage to deal, yet the bullet still goes back and its impact shows.
TEST(BulletHit, HitboxWithoutEnemySpendsTheBulletWithItsImpact) {
    Arena arena;
    arena.MakeTrain({0, -30});
    arena.MakeEnemyHitbox({0, 3}, false);
    BaseBullet& bullet = arena.FireGun({0, 0}, 90, 10);
    Step(arena.scene, 30);
    EXPECT_FALSE(bullet.gameObject().activeSelf());
    EXPECT_EQ(arena.GunImpactsShown(), 1);
}

TEST(BulletHit, GunBulletCancelsAnEnemyBulletBeforeItReachesTheTrain) {
    Arena arena;
    TrainController& train = arena.MakeTrain({0, -3});
    // The shot starts above the train, whose top is at y = -2.5, and climbs the same column the
    // enemy bullet comes down, so they have to meet before the train is reached.
    BaseBullet& shot = arena.FireGun({0, -1}, 90, 10);
    BaseBullet& incoming = arena.FireBat({0, 4}, -90, 7);
    Step(arena.scene, 60);
    EXPECT_FALSE(shot.gameObject().activeSelf());
    EXPECT_FALSE(incoming.gameObject().activeSelf());
    EXPECT_EQ(train.currentHp, 100);
    // Only the enemy bullet's impact shows when two bullets cancel out; the gun's impact is kept
    // for enemies and bosses.
    EXPECT_EQ(arena.EnemyImpactsShown(), 1);
    EXPECT_EQ(arena.GunImpactsShown(), 0);
}

TEST(BulletHit, EnemyBulletDealsItsDamageToTheTrain) {
    Arena arena;
    TrainController& train = arena.MakeTrain({0, -3});
    BaseBullet& incoming = arena.FireBat({0, 2}, -90, 7);
    Step(arena.scene, 90);
    EXPECT_FALSE(incoming.gameObject().activeSelf());
    EXPECT_EQ(train.currentHp, 93);
    EXPECT_EQ(arena.EnemyImpactsShown(), 1);
}

// Side-by-side gun bullets overlap as they leave; they must not even make a contact (the cost
// of a full screen of bullets), while a gun bullet and an enemy bullet do.
TEST(BulletHit, GunBulletsMakeNoContactWithEachOther) {
    Arena arena;
    BaseBullet& left = arena.FireGun({0, 0}, 90, 1);
    BaseBullet& right = arena.FireGun({0.1f, 0}, 90, 1);
    Step(arena.scene, 5);
    EXPECT_EQ(arena.physics.ContactCount(), 0);
    EXPECT_TRUE(left.gameObject().activeSelf() && right.gameObject().activeSelf());
    // Placed 5 units to the side, away from the two gun bullets, so the second count can only rise
    // through a contact between these two.
    arena.FireBat({5, 0}, 90, 1);
    arena.FireBat({5.1f, 0}, 90, 1);
    Step(arena.scene, 5);
    EXPECT_EQ(arena.physics.ContactCount(), 0) << "enemy bullets need not meet each other";
}

// The gun's range circle as the gun is built: enemies' hit boxes moving in and out are counted,
// a boss's collider and bullets are not.
TEST(GunRange, TheRangeCircleCountsTheEnemiesInsideIt) {
    Arena arena;
    platform::DataErrors errors;
    const platform::SkeletonLibrary skeletons = LoadGunSkeletons(errors);
    Gun& gun = BuildGun(arena.scene, nullptr, skeletons.Find("gun"), 2);
    GameObject& near = arena.MakeEnemyHitbox({1, 0}, true);
    arena.MakeEnemyHitbox({0, 10}, true);
    // The boss and the bullet below are as near to the gun as the counted enemy, one unit away, so
    // only what they are can keep them out of the count. The enemy at y = 10 is the right kind but
    // too far.
    arena.MakeBoss({-1, 0});
    arena.FireGun({0, -1}, 90, 1);
    Step(arena.scene, 10);
    EXPECT_EQ(gun.currentEnemyInRange, 1);

    // Leaving must lower the count and coming back from another side must raise it again by
    // exactly one.
    near.transform().SetPosition({8, 0, 0});
    Step(arena.scene, 10);
    EXPECT_EQ(gun.currentEnemyInRange, 0);
    near.transform().SetPosition({0, 1.5f, 0});
    Step(arena.scene, 10);
    EXPECT_EQ(gun.currentEnemyInRange, 1);
}

// ---- Boundaries ----

TEST(BulletBoundary, EveryWallPutsBothKindsOfBulletAway) {
    struct Case {
        const char* wall;
        float degrees;
    };
    const std::vector<Case> cases = {{"Top", 90}, {"Bottom", -90}, {"Left", 180}, {"Right", 0}, {"Corner", 45}};
    for (const Case& c : cases) {
        for (const bool gunBullet : {true, false}) {
            const std::string label = std::string(c.wall) + (gunBullet ? " gun" : " bat");
            // A new arena for each case starts with empty pools, so the reuse check at the end can
            // only find this case's bullet.
            Arena arena;
            PlayAreaBoundary::Build(arena.scene, nullptr, {});
            BaseBullet& bullet = gunBullet ? arena.FireGun({0, 0}, c.degrees, 1) : arena.FireBat({0, 0}, c.degrees, 1);
            // Both kinds get the same speed so that one pair of frame counts fits them: 5 units
            // after 15 frames, then 20 more. The total of 25 exceeds the longest side of the area,
            // and the slanted shot covers about 17.7 each way, more than the width of 14.
            bullet.speedMove = 20;
            Step(arena.scene, 15);  // 5 units out: inside the 14 x 24 area
            EXPECT_TRUE(bullet.gameObject().activeSelf()) << label;
            Step(arena.scene, 60);
            EXPECT_FALSE(bullet.gameObject().activeSelf()) << label;
            // Back in its pool: the next shot reuses it.
            BaseBullet& next = gunBullet ? arena.FireGun({0, 0}, 0, 1) : arena.FireBat({0, 0}, 0, 1);
            // Compares addresses: the same object must come back, which shows that the wall
            // returned it to the pool and did not just hide it.
            EXPECT_EQ(&next, &bullet) << label;
        }
    }
}

TEST(BulletBoundary, BadAreaIsReportedAndTheDefaultUsed) {
    platform::ScopedLogCapture log;
    Scene scene;
    platform::PhysicsSystem physics(scene);
    // One negative side is enough to reject the whole size, and the thickness is checked
    // separately, so one call logs both messages and still builds four walls.
    GameObject& root = PlayAreaBoundary::Build(scene, nullptr, {{0, 0}, {-1, 24}, 0});
    EXPECT_TRUE(log->Contains("PlayAreaBoundary: size (-1, 24) is not positive"));
    EXPECT_TRUE(log->Contains("PlayAreaBoundary: thickness 0 is not positive"));
    EXPECT_EQ(root.transform().ChildCount(), 4);
}

// ---- Paused time ----

TEST(BulletPause, NoShotLandsWhileTheTimeScaleIsZero) {
    Arena arena;
    arena.MakeTrain({0, -30});
    GameObject& enemyObject = arena.MakeEnemyHitbox({0, 1}, true);
    BaseEnemy& enemy = *enemyObject.GetComponent<BaseEnemy>();
    enemy.currentHp = 100;
    // Stopped before the shot, so the bullet gets no moving frame at all. The 120 frames that
    // follow would otherwise carry it 40 units.
    arena.scene.time().SetTimeScale(0);
    BaseBullet& bullet = arena.FireGun({0, 0}, 90, 10);  // already overlapping the hit box
    Step(arena.scene, 120);
    EXPECT_EQ(enemy.currentHp, 100);
    EXPECT_TRUE(bullet.gameObject().activeSelf());
    EXPECT_NEAR(bullet.transform().Position().y, 0, 1e-4f);
    arena.scene.time().SetTimeScale(1);
    // Ten frames at normal speed cover about 3.3 units, enough to reach the hit box around y = 1.
    // The health of 90 shows that the shot survived the pause and landed once, with nothing stored
    // up from the stopped frames.
    Step(arena.scene, 10);
    EXPECT_EQ(enemy.currentHp, 90);
    EXPECT_FALSE(bullet.gameObject().activeSelf());
}

}  // namespace
}  // namespace rg
